#include "analysis/Fit.h"

#include <cmath>
#include <utility>

#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis/CheckedArithmetic.h"
#include "common/AppInfo.h"
#include "common/Format.h"
#include "common/RunError.h"

namespace dunmor {

void SortByMode(SampleDoc& doc)
{
    const int n = doc.npop < kMaxPops ? doc.npop : kMaxPops;
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        for (int i = gap; i <= n - 1; ++i) {
            for (int j = i - gap + 1; j >= 1; j -= gap) {
                if (!(doc.pmode[j] > doc.pmode[j + gap])) break;
                std::swap(doc.pmode[j], doc.pmode[j + gap]);
                std::swap(doc.pdisp[j], doc.pdisp[j + gap]);
                std::swap(doc.pfrac[j], doc.pfrac[j + gap]);
            }
        }
    }
}

RangeStatistics FitStatistics(SampleDoc& doc)
{
    RangeStatistics st;
    auto inside = [&doc](int j) { return doc.trcoarse < doc.gphi[j] && doc.gphi[j] < doc.trfine; };
    float w = 0, s1 = 0, s2 = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (!inside(j)) continue;
        w += doc.gwt[j];
        s1 += doc.gwt[j] * doc.gphi[j];
        s2 += doc.gphi[j] * doc.gphi[j] * doc.gwt[j];
    }
    st.weight = w;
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
        running += doc.gwt[j];
        const double fraction = running / w;
        for (int p = 0; p < 7; ++p)
            if (fraction <= kLevels[p]) phiP[p] = doc.gphi[j];
    }
    st.percentiles = {phiP[0], phiP[1], phiP[2], phiP[3], phiP[4], phiP[5], phiP[6]};

    const GraphicalMeasures m = ComputeMeasures(st.percentiles);
    float* fields[9] = {&doc.md, &doc.sigphi, &doc.skg, &doc.mz, &doc.qdphi,
                        &doc.sigi, &doc.skqphi, &doc.ski, &doc.kg};
    for (int i = 0; i < 9; ++i) {
        if (!m.defined[i]) throw RunError(kDivisionByZero);
        *fields[i] = m.value[i];
    }
    return st;
}

FitResult FitCore(SampleDoc& doc, Reporter& reporter)
{
    FitResult result;
    SortByMode(doc);
    for (doc.ipop = 1; doc.ipop <= doc.npop; ++doc.ipop) {
        if (!CalcPop(doc, reporter)) {
            doc.bCPerr = false;
            throw RunError("");
        }
    }
    const LsStatus ls = LeastSquares(doc, reporter);
    if (ls == LsStatus::Singular) {
        doc.ierrls = 0;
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
    l.labC = "Truncated Coarse Tail   =  " + Format(doc.wtcoarse, "0.00") + " Wt%";
    l.labF = "Truncated Fine Tail       =   " + Format(doc.wtfine, "0.00") + " Wt%";
    l.labP = "Analyzed Range = " + Format(doc.trcoarse, "0.00") + " to " +
             Format(doc.trfine, "0.00") + " phi";
    l.labR = "Res. = " + Format(doc.absres, "0.00") + "%---Sq. Res. = " + Format(doc.sqres, "0.00");
    l.labG = "Mean Diam. = " + Format(stats.mean, "0.00") + "---St. Dev. = " + Format(stats.sd, "0.00");
    return l;
}

TruncationLimits ClampTruncation(float coarse, float fine)
{
    if (coarse < -10) coarse = -10;
    if (fine > 15) fine = 15;
    if (coarse > fine - 1) coarse = fine - 1;
    if (coarse + 1 > fine) fine = coarse + 1;
    return {coarse, fine};
}

void Truncate(SampleDoc& doc, float coarse, float fine)
{
    const TruncationLimits t = ClampTruncation(coarse, fine);
    doc.trcoarse = t.coarse;
    doc.trfine = t.fine;
    const float c = doc.ndat == 51 ? 10.0f : 20.0f;
    float wc = 0, wf = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (doc.gphi[j] < doc.trcoarse) wc += doc.gwt[j] / c;
        if (doc.gphi[j] > doc.trfine) wf += doc.gwt[j] / c;
    }
    doc.wtcoarse = wc;
    doc.wtfine = wf;
}

}  // namespace dunmor
