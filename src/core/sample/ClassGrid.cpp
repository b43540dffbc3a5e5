#include "sample/ClassGrid.h"

#include "common/RunError.h"

#include <type_traits>

namespace dunmor {

namespace {
template <typename A>
void Zero(A& a)
{
    for (auto& row : a) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(row)>>)
            row = 0;
        else
            row.fill(0);
    }
}
}  // namespace

void ClearDocument(SampleDoc& doc)
{
    // The eighteen fixed arrays.
    Zero(doc.xdes);
    Zero(doc.anorm);
    Zero(doc.pbasis);
    Zero(doc.bsol);
    Zero(doc.brhs);
    Zero(doc.phi);
    Zero(doc.wt);
    Zero(doc.cumwt);
    Zero(doc.gcomp);
    Zero(doc.gsub);
    Zero(doc.gphi);
    Zero(doc.gwt);
    Zero(doc.gpop);
    Zero(doc.pfrac);
    Zero(doc.pfix);
    Zero(doc.pmode);
    Zero(doc.pdisp);
    Zero(doc.pshift);

    doc.bCPerr = false;
    doc.wtot = doc.sqres = doc.absres = doc.fsum = 0;
    doc.trcoarse = -10;
    doc.trfine = 15;
    doc.phioff = 0;
    doc.wtcoarse = doc.wtfine = 0;
    doc.bshowdat = 0;
    doc.bshowpop.fill(0);
    doc.bshowcomp = doc.bshowsub = doc.bstopopt = doc.bskipls = 0;

    doc.taretab.clear();
    doc.tarefile.clear();

    doc.ndat = 0;
    doc.npop = doc.imodel = doc.ipop = doc.bsubsel = doc.boptsel = doc.ierrls = 0;
    doc.nstep = doc.icomp = doc.ncomp = 0;

    doc.datafile.clear();
    doc.title.clear();
    doc.sample.clear();
    doc.complist.clear();
}

void FullPhiLabels(SampleDoc& doc)
{
    for (int i = 1; i <= 26; ++i) doc.phi[i] = static_cast<float>(i - 11);
}

void HalfPhiLabels(SampleDoc& doc)
{
    for (int i = 1; i <= 51; ++i) doc.phi[i] = static_cast<float>(-10 + 0.5 * (i - 1));
}

void EmptyAnalysisGrid(SampleDoc& doc)
{
    const float x1 = doc.phi[1] + doc.phioff;
    for (int j = 1; j <= kGridPoints; ++j) doc.gphi[j] = GridPhi(x1, j);
}

void SetUpFullPhi(SampleDoc& doc)
{
    doc.ndat = 26;
    doc.nstep = 20;
    doc.phioff = -0.5f;
    FullPhiLabels(doc);
    EmptyAnalysisGrid(doc);
}

void SetUpHalfPhi(SampleDoc& doc)
{
    doc.ndat = 51;
    doc.nstep = 10;
    doc.phioff = -0.25f;
    HalfPhiLabels(doc);
    EmptyAnalysisGrid(doc);
}

void SetUpNonStandard(SampleDoc& doc)
{
    doc.phioff = -0.25f;
    doc.ndat = 51;
    doc.nstep = 10;
    HalfPhiLabels(doc);
}

void ConvertToFullPhi(SampleDoc& doc)
{
    if (doc.ndat != 51) return;
    doc.ndat = 26;
    doc.wtot = 0;
    doc.nstep = 20;
    doc.phioff = -0.5f;
    // Upwards in place: class i reads only the half classes 2i - 2 and 2i - 1, never below i.
    for (int i = 1; i <= 26; ++i) {
        doc.phi[i] = static_cast<float>(i - 11);
        if (i >= 2) doc.wt[i] = doc.wt[2 * i - 2] + doc.wt[2 * i - 1];
        doc.wtot += doc.wt[i];
        doc.cumwt[i] = doc.wtot;
    }
}

void HalfPhiPercent(SampleDoc& doc)
{
    if (doc.wtot == 0) throw RunError(kDivisionByZero);
    for (int i = 1; i <= 26; ++i) doc.wt[i] = doc.wt[i] * 100 / doc.wtot;
    doc.wtot = 100;
}

void HalfPhiFromCurve(SampleDoc& doc)
{
    doc.ndat = 51;
    doc.wtot = 0;
    doc.nstep = 10;
    for (int i = 1; i <= 51; ++i) {
        const int k = 1 + 10 * (i - 1);
        doc.wt[i] = doc.gwt[k] * 0.5f;
        doc.phi[i] = doc.gphi[k] - doc.phioff;  // phioff is still the full-phi -0.5 here
        doc.wtot += doc.wt[i];
        doc.cumwt[i] = doc.wtot;
    }
    doc.phioff = -0.25f;
}

void RebuildTotals(SampleDoc& doc)
{
    doc.wtot = 0;
    for (int i = 1; i <= doc.ndat; ++i) {
        doc.wtot += doc.wt[i];
        doc.cumwt[i] = doc.wtot;
    }
}

}  // namespace dunmor
