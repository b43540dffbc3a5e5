/*
 * Runs the fit and summarises it: SortByMode reorders the subpopulations, CalcPop builds each
 * curve, LeastSquares solves the fractions and residuals, and FitStatistics summarises the
 * analysed range and writes the graphical measures into doc.fit. Truncate and ClampTruncation set
 * the range that FitStatistics and the residuals read, so they must run before a fit for the new
 * limits to count. FitLabelCaptions then turns the document's figures and the returned statistics
 * into display text.
 */
#include "analysis/Fit.h"

#include <cmath>
#include <utility>

#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/TrialStep.h"
#include "common/CheckedArithmetic.h"
#include "common/AppInfo.h"
#include "common/Format.h"
#include "common/RunError.h"

namespace dunmor {

void SortByMode(SampleDoc& doc)
{
    // The count is capped at kMaxPops so the swaps never index past the subpopulation arrays.
    const int n = doc.fit.npop < kMaxPops ? doc.fit.npop : kMaxPops;
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        for (int i = gap; i <= n - 1; ++i) {
            // Indexes are 1-based, so j starts one past i - gap; with n = 4 and gap 2, i = 2 and 3
            // compare element 1 with 3 and element 2 with 4.
            for (int j = i - gap + 1; j >= 1; j -= gap) {
                // Written as a negation so that a NaN mode also ends the pass instead of causing a
                // swap.
                if (!(doc.fit.pmode[j] > doc.fit.pmode[j + gap])) break;
                std::swap(doc.fit.pmode[j], doc.fit.pmode[j + gap]);
                std::swap(doc.fit.pdisp[j], doc.fit.pdisp[j + gap]);
                std::swap(doc.fit.pfrac[j], doc.fit.pfrac[j + gap]);
            }
        }
    }
}

RangeStatistics FitStatistics(SampleDoc& doc)
{
    RangeStatistics st;
    // Strict on both sides: points exactly at a limit are left out here, though Residuals counts
    // them.
    auto inside = [&doc](int j) { return doc.fit.trcoarse < doc.fit.gphi[j] && doc.fit.gphi[j] < doc.fit.trfine; };
    float w = 0, s1 = 0, s2 = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (!inside(j)) continue;
        w += doc.fit.gwt[j];
        s1 += doc.fit.gwt[j] * doc.fit.gphi[j];
        s2 += doc.fit.gphi[j] * doc.fit.gphi[j] * doc.fit.gwt[j];
    }
    st.weight = w;
    // The float sums are widened so that the variance's products and difference are formed in
    // double precision.
    const double W = w, S1 = s1, S2 = s2;
    st.mean = Divide(S1, W);
    double var = Divide(S2 * W - S1 * S1, W * (W - 1));
    if (var < 0) throw RunError(kInvalidCall);
    st.sd = std::sqrt(var);

    static constexpr double kLevels[7] = {0.05, 0.16, 0.25, 0.50, 0.75, 0.84, 0.95};
    float phiP[7] = {0, 0, 0, 0, 0, 0, 0};
    float running = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (!inside(j)) continue;
        running += doc.fit.gwt[j];
        const double fraction = running / w;
        // Each level keeps being overwritten while the running fraction is at or below it; with
        // running fractions 0.03, 0.10, 0.20, phi5 ends as the first point's phi and phi16 as the
        // second's.
        for (int p = 0; p < 7; ++p)
            if (fraction <= kLevels[p]) phiP[p] = doc.fit.gphi[j];
    }
    st.percentiles = {phiP[0], phiP[1], phiP[2], phiP[3], phiP[4], phiP[5], phiP[6]};

    const GraphicalMeasures m = ComputeMeasures(st.percentiles);
    // Value i of the measures is written to the field at position i of this list.
    float* fields[9] = {&doc.fit.md, &doc.fit.sigphi, &doc.fit.skg, &doc.fit.mz, &doc.fit.qdphi,
                        &doc.fit.sigi, &doc.fit.skqphi, &doc.fit.ski, &doc.fit.kg};
    for (int i = 0; i < 9; ++i) {
        if (!m.defined[i]) throw RunError(kDivisionByZero);
        *fields[i] = m.value[i];
    }
    return st;
}

FitResult FitCore(SampleDoc& doc, Reporter& reporter)
{
    TrialStep::Reserve();  // for a search that may follow, once per thread
    FitResult result;
    SortByMode(doc);
    // The counter is doc.run.ipop itself, so it is left at npop + 1 after a full pass.
    for (doc.run.ipop = 1; doc.run.ipop <= doc.fit.npop; ++doc.run.ipop) {
        if (!CalcPop(doc, reporter)) {
            doc.run.bCPerr = false;
            throw RunError("");
        }
    }
    const LsStatus ls = LeastSquares(doc, reporter);
    if (ls == LsStatus::Singular) {
        // ierrls goes back to 0 so that the next fit does not start with the singular flag set.
        doc.run.ierrls = 0;
        reporter.Message("Matrix singularity problem", kProgramTitle, MsgIcon::None, MsgButtons::OK);
        result.status = FitStatus::Singular;
        return result;
    }
    if (ls == LsStatus::Failed) {
        result.status = FitStatus::Failed;
        return result;
    }
    result.stats = FitStatistics(doc);
    return result;
}

FitLabels InitialFitLabels()
{
    return {"Truncated Coarse", "Truncated Fine", "Analyzed Pop", "Residual", "Gaussian Stats"};
}

FitLabels FitLabelCaptions(const SampleDoc& doc, const RangeStatistics& stats)
{
    FitLabels l;
    l.labC = "Truncated Coarse Tail   =  " + Format(doc.fit.wtcoarse, "0.00") + " Wt%";
    l.labF = "Truncated Fine Tail       =   " + Format(doc.fit.wtfine, "0.00") + " Wt%";
    l.labP = "Analyzed Range = " + Format(doc.fit.trcoarse, "0.00") + " to " +
             Format(doc.fit.trfine, "0.00") + " phi";
    l.labR = "Res. = " + Format(doc.fit.absres, "0.00") + "%---Sq. Res. = " + Format(doc.fit.sqres, "0.00");
    l.labG = "Mean Diam. = " + Format(stats.mean, "0.00") + "---St. Dev. = " + Format(stats.sd, "0.00");
    return l;
}

TruncationLimits ClampTruncation(float coarse, float fine)
{
    if (coarse < -10) coarse = -10;
    if (fine > 15) fine = 15;
    // This step can undo the first: coarse -20 with fine -12 becomes -10, then -13, so the result
    // is -13 to -12.
    if (coarse > fine - 1) coarse = fine - 1;
    if (coarse + 1 > fine) fine = coarse + 1;
    return {coarse, fine};
}

void Truncate(SampleDoc& doc, float coarse, float fine)
{
    const TruncationLimits t = ClampTruncation(coarse, fine);
    doc.fit.trcoarse = t.coarse;
    doc.fit.trfine = t.fine;
    const float c = doc.data.ndat == 51 ? 10.0f : 20.0f;
    float wc = 0, wf = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (doc.fit.gphi[j] < doc.fit.trcoarse) wc += doc.fit.gwt[j] / c;
        if (doc.fit.gphi[j] > doc.fit.trfine) wf += doc.fit.gwt[j] / c;
    }
    doc.fit.wtcoarse = wc;
    doc.fit.wtfine = wf;
}

}  // namespace dunmor
