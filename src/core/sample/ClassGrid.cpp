/*
 * Resets a sample document and sets up or converts its class grid between 26 full-phi and 51
 * half-phi classes. Each set-up writes ndat, nstep, phioff, the phi labels and, for an empty
 * sample, the analysis grid gphi. Going to half phi takes three calls in order: HalfPhiPercent,
 * then the caller's spline step that fills gphi and gwt, then HalfPhiFromCurve. Several routines
 * end by recomputing wtot and cumwt as running sums over the classes.
 */
#include "sample/ClassGrid.h"

#include "common/RunError.h"

#include <type_traits>

namespace dunmor {

namespace {
template <typename A>
void Zero(A& a)
{
    for (auto& row : a) {
        // Serves both flat and nested arrays: a scalar element is set to 0 and a nested array is
        // filled with 0.
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(row)>>)
            row = 0;
        else
            row.fill(0);
    }
}
}  // namespace

void ClearDocument(SampleDoc& doc)
{
    // The sample and the solver's work arrays go back whole. The fit, the run and the display
    // are reset field by field: they keep the nine statistics, the search's failure flag, the
    // coarse bin and the pointer.
    doc.data = SampleData{};
    doc.work = SolverWork{};
    Zero(doc.fit.gcomp);
    Zero(doc.fit.gsub);
    Zero(doc.fit.gphi);
    Zero(doc.fit.gwt);
    Zero(doc.fit.gpop);
    Zero(doc.fit.pfrac);
    Zero(doc.fit.pfix);
    Zero(doc.fit.pmode);
    Zero(doc.fit.pdisp);
    Zero(doc.fit.pshift);

    doc.run.bCPerr = false;
    doc.fit.sqres = doc.fit.absres = doc.fit.fsum = 0;
    // The search limits go back to -10 and 15 rather than to zero.
    doc.fit.trcoarse = -10;
    doc.fit.trfine = 15;
    doc.fit.wtcoarse = doc.fit.wtfine = 0;
    doc.show.bshowdat = 0;
    doc.show.bshowpop.fill(0);
    doc.show.bshowcomp = doc.show.bshowsub = doc.run.bstopopt = doc.fit.bskipls = 0;

    doc.fit.npop = doc.fit.imodel = doc.run.ipop = doc.run.bsubsel = doc.run.boptsel = doc.run.ierrls = 0;
    doc.run.icomp = doc.run.ncomp = 0;
    doc.run.complist.clear();
}

void FullPhiLabels(SampleDoc& doc)
{
    // Class 1 gets -10 and class 26 gets 15, one phi apart; element 0 is not written.
    for (int i = 1; i <= 26; ++i) doc.data.phi[i] = static_cast<float>(i - 11);
}

void HalfPhiLabels(SampleDoc& doc)
{
    // Classes run from -10 to 15 in steps of 0.5; for example, class 3 gets -9.
    for (int i = 1; i <= 51; ++i) doc.data.phi[i] = static_cast<float>(-10 + 0.5 * (i - 1));
}

void EmptyAnalysisGrid(SampleDoc& doc)
{
    // This needs phi and phioff set first, which is why the set-ups call the label routines before
    // it. With full phi, the first centre is -10 + -0.5 = -10.5.
    const float x1 = doc.data.phi[1] + doc.data.phioff;
    for (int j = 1; j <= kGridPoints; ++j) doc.fit.gphi[j] = GridPhi(x1, j);
}

void SetUpFullPhi(SampleDoc& doc)
{
    doc.data.ndat = 26;
    doc.data.nstep = 20;
    doc.data.phioff = -0.5f;
    FullPhiLabels(doc);
    EmptyAnalysisGrid(doc);
}

void SetUpHalfPhi(SampleDoc& doc)
{
    doc.data.ndat = 51;
    doc.data.nstep = 10;
    doc.data.phioff = -0.25f;
    HalfPhiLabels(doc);
    EmptyAnalysisGrid(doc);
}

void SetUpNonStandard(SampleDoc& doc)
{
    doc.data.phioff = -0.25f;
    doc.data.ndat = 51;
    doc.data.nstep = 10;
    HalfPhiLabels(doc);
}

void ConvertToFullPhi(SampleDoc& doc)
{
    if (doc.data.ndat != 51) return;
    doc.data.ndat = 26;
    doc.data.wtot = 0;
    doc.data.nstep = 20;
    doc.data.phioff = -0.5f;
    // Upwards in place: class i reads only the half classes 2i - 2 and 2i - 1, never below i.
    for (int i = 1; i <= 26; ++i) {
        doc.data.phi[i] = static_cast<float>(i - 11);
        // Class 2 sums half classes 2 and 3, and class 26 sums 50 and 51. Class 1 keeps its own
        // weight.
        if (i >= 2) doc.data.wt[i] = doc.data.wt[2 * i - 2] + doc.data.wt[2 * i - 1];
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
}

void HalfPhiPercent(SampleDoc& doc)
{
    // The check comes before any weight changes, so a sample without weights is left as it was.
    if (doc.data.wtot == 0) throw RunError(kDivisionByZero);
    // Only the 26 full-phi classes are scaled: weights 20 and 30 with wtot 200 become 10 and 15.
    for (int i = 1; i <= 26; ++i) doc.data.wt[i] = doc.data.wt[i] * 100 / doc.data.wtot;
    doc.data.wtot = 100;
}

void HalfPhiFromCurve(SampleDoc& doc)
{
    doc.data.ndat = 51;
    doc.data.wtot = 0;
    doc.data.nstep = 10;
    for (int i = 1; i <= 51; ++i) {
        // k runs 1, 11, ..., 501, taking every tenth grid point.
        const int k = 1 + 10 * (i - 1);
        doc.data.wt[i] = doc.fit.gwt[k] * 0.5f;
        doc.data.phi[i] = doc.fit.gphi[k] - doc.data.phioff;  // phioff is still the full-phi -0.5 here
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
    // phioff changes only after the loop, because the labels above subtract the old full-phi
    // value.
    doc.data.phioff = -0.25f;
}

void RebuildTotals(SampleDoc& doc)
{
    doc.data.wtot = 0;
    for (int i = 1; i <= doc.data.ndat; ++i) {
        doc.data.wtot += doc.data.wt[i];
        doc.data.cumwt[i] = doc.data.wtot;
    }
}

}  // namespace dunmor
