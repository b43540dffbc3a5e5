/*
 * Turns one subpopulation's mode, dispersion and fraction into its scaled grid curve and class
 * values, and converts dispersions between sigma and gamma when the model changes. CalcPopCurve
 * writes the clamped dispersion and its shift into the document first, so ComputeShape and
 * ScaleIntoCurve work from the written-back values. CalcPop wraps it with its own report.
 * SwitchModel converts through a copy and writes only after every conversion succeeds.
 */
#include "analysis/Models.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "analysis/ModelShape.h"
#include "common/CheckedArithmetic.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"

namespace dunmor {

void CalcPopCurve(SampleDoc& doc)
{
    const int k = doc.run.ipop;
    if (k < 1 || k > kMaxPops) throw RunError(kInvalidCall);
    CurveShape shape;
    const int model = doc.fit.imodel;
    if (model == kModelLogNormal || model == kModelDunfra || model == kModelDunmor) {
        doc.fit.pdisp[k] = ClampedDispersion(model, doc.fit.pdisp[k]);
        doc.fit.pshift[k] = ModeShift(model, doc.fit.pdisp[k]);
        ComputeShape(model, doc.fit.pmode[k], doc.fit.pdisp[k], doc.fit.pshift[k], doc.fit.gphi, nullptr, false, shape);
    }
    // Any other model leaves the curve at 0, which the scaling cannot divide by.
    ScaleIntoCurve(doc, k, shape);
}

void ScaleIntoCurve(SampleDoc& doc, int k, const CurveShape& shape)
{
    // Example: pfrac 0.5 on a 51-class grid gives 0.5 × 1000 / sum, so the scaled points add up to
    // 500; a sum of 0 throws here.
    const double scale = Divide(static_cast<double>(doc.fit.pfrac[k]) * GridTotal(doc), shape.sum);
    // On the fast path each product fits the single range, so a plain cast suffices; otherwise
    // ToSingle checks each value and throws on overflow, leaving the earlier points written.
    if (ScalesSafely(shape, scale)) {
        for (int j = 1; j <= kGridPoints; ++j)
            doc.fit.gpop[j][k] = j >= shape.lo && j <= shape.hi ? static_cast<float>(shape.f[j] * scale) : 0.0f;
    } else {
        for (int j = 1; j <= kGridPoints; ++j)
            doc.fit.gpop[j][k] = ToSingle((j >= shape.lo && j <= shape.hi ? shape.f[j] : 0.0f) * scale);
    }

    for (int i = 1; i <= doc.data.ndat; ++i) {
        int b = 1 + (i - 1) * doc.data.nstep;
        if (b < 1 || b > kGridPoints) throw RunError(kInvalidCall);
        // Dividing by pfrac gives the curve for a fraction of 1; a pfrac of 0 passes the scaling
        // (scale 0) and throws here.
        float v = ToSingle(Divide(doc.fit.gpop[b][k], doc.fit.pfrac[k]));
        doc.work.pbasis[i][k] = v < kClassFloor ? kClassFloor : v;
    }
}

bool ScalesSafely(const CurveShape& shape, double scale)
{
    // Every stored f lies in 0..peak, so the peak bounds every product; a zero, negative or NaN
    // scale fails the test.
    return scale > 0 && static_cast<double>(shape.peak) * scale <= FLT_MAX;
}

bool CalcPop(SampleDoc& doc, Reporter& reporter)
{
    try {
        CalcPopCurve(doc);
        return true;
    } catch (const RunError& e) {
        ShowErrorInline(reporter, "CalcPop", e.Description());
        doc.run.bCPerr = true;
        return false;
    }
}

float SigmaToGamma(float sigma)
{
    double d = static_cast<double>(sigma) - 0.01;
    // d cannot be exactly 0 for a single-precision sigma; the limit would be +infinity.
    double gamma = d == 0 ? 5.0 : -1 + 0.1 / (d * d);
    // Example: sigma 1.01 gives d 1 and gamma -0.9; sigma 0.11 gives gamma 9, clamped to 5.
    if (gamma < -0.9999) gamma = -0.9999;
    if (gamma > 5) gamma = 5;
    return static_cast<float>(gamma);
}

float GammaToSigma(float gamma)
{
    // Example: gamma -0.9 gives q 1 and sigma 1.01.
    double q = Divide(0.1, static_cast<double>(gamma) + 1);
    if (q < 0) throw RunError(kInvalidCall);
    return ToSingle(std::sqrt(q) + 0.01);
}

void SwitchModel(SampleDoc& doc, int model)
{
    if (model < kModelLogNormal || model > kModelDunmor) throw RunError(kInvalidCall);
    const bool toSigma = model == kModelLogNormal &&
                         (doc.fit.imodel == kModelDunfra || doc.fit.imodel == kModelDunmor);
    const bool toGamma = model != kModelLogNormal && doc.fit.imodel == kModelLogNormal;
    // Convert into a copy first, so that a failing value leaves the sample as it was.
    std::array<float, 7> disp = doc.fit.pdisp;
    const int n = doc.fit.npop < kMaxPops ? doc.fit.npop : kMaxPops;
    for (int k = 1; k <= n; ++k) {
        if (toSigma) disp[k] = GammaToSigma(disp[k]);
        else if (toGamma) disp[k] = SigmaToGamma(disp[k]);
    }
    doc.fit.pdisp = disp;
    doc.fit.imodel = static_cast<int16_t>(model);
}

}  // namespace dunmor
