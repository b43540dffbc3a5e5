#include "analysis/Models.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/Single.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"

namespace dunmor {

namespace {

// Sum of a curve on the grid: 1000 at half phi, 2000 at full phi.
double GridTotal(const SampleDoc& doc) { return doc.ndat == 51 ? 1000.0 : 2000.0; }

void LogNormalCurve(SampleDoc& doc, int k, std::array<float, 522>& f)
{
    float sigma = doc.pdisp[k];
    if (sigma < 0.01f) {
        sigma = 0.01f;
        doc.pdisp[k] = sigma;
    }
    doc.pshift[k] = 0;
    const double a = 15.05 / (sigma * std::sqrt(6.28318530717958));
    // The base is 2.718, not e: 2.718^x is taken as exp(x ln 2.718).
    const double lnBase = std::log(2.718);
    const float mode = doc.pmode[k];
    // Only points within 5 sigmas (plus two grid steps) can lie inside sqrt(20) sigmas; the
    // rest stay 0 without being computed.
    const double first = (mode - 5.0 * sigma - doc.gphi[1]) / 0.05;
    const double last = (mode + 5.0 * sigma - doc.gphi[1]) / 0.05 + 2;
    const int jlo = first < 0 ? 1 : static_cast<int>(std::min<double>(first, kGridPoints));
    const int jhi = last < 1 ? 0 : static_cast<int>(std::min<double>(last + 1, kGridPoints));
    for (int j = jlo; j <= jhi; ++j) {
        float r = (doc.gphi[j] - mode) / sigma;
        float z = r * r;
        // Points beyond sqrt(20) sigmas are exactly 0.
        f[j] = z > 20 ? 0.0f : ToSingle(a * std::exp(-0.5 * z * lnBase));
    }
}

void FragmentationCurve(SampleDoc& doc, int k, std::array<float, 522>& f)
{
    const bool transport = doc.imodel == kModelDunmor;
    float gamma = doc.pdisp[k];
    if (gamma > -0.001f && gamma < 0.01f) gamma = 0.01f;
    if (gamma > -0.01f && gamma < 0.001f) gamma = 0.01f;
    if (gamma < -0.9999f) gamma = -0.9999f;
    doc.pdisp[k] = gamma;
    const double g1 = static_cast<double>(gamma) + 1;

    doc.pshift[k] = transport ? ToSingle(0.33333 / g1)
                              : ToSingle(std::log(gamma + 2.0) * 1.44269 / (3.0 * gamma + 3));
    // Characteristic size in millimetres.
    float d = ToSingle(std::pow(2.0, -(static_cast<double>(doc.pmode[k]) + doc.pshift[k])));
    if (transport && d == 0) d = 0.0001f;
    const double d3 = static_cast<double>(d) * d * d;
    const double lead = transport ? 2.0 : gamma + 2.0;
    if (d3 == 0) throw RunError(kDivisionByZero);
    // v = size^3 / d^3 with size = 2^-phi, taken through its logarithm: ln v = -3 phi ln 2
    // - ln d^3. A v beyond the double range overflows; one that vanishes has no logarithm.
    const double lnD3 = std::log(d3);
    const double ln2 = std::log(2.0);
    const double maxLn = std::log(std::numeric_limits<double>::max());
    const double minLn = std::log(std::numeric_limits<double>::denorm_min());
    for (int j = 1; j <= kGridPoints; ++j) {
        double lnV = -3.0 * static_cast<double>(doc.gphi[j]) * ln2 - lnD3;
        if (lnV > maxLn) throw RunError(kOverflow);
        if (lnV < minLn) throw RunError(kInvalidCall);
        double p = std::exp(g1 * lnV);
        if (!std::isfinite(p)) throw RunError(kOverflow);
        double e = lead * lnV - p / g1;
        if (e > 70) e = 70;
        if (e < -70) e = -70;
        f[j] = static_cast<float>(std::exp(e));
    }
}

}  // namespace

void CalcPopCurve(SampleDoc& doc)
{
    const int k = doc.ipop;
    if (k < 1 || k > kMaxPops) throw RunError(kInvalidCall);
    std::array<float, 522> f{};
    if (doc.imodel == kModelLogNormal)
        LogNormalCurve(doc, k, f);
    else if (doc.imodel == kModelDunfra || doc.imodel == kModelDunmor)
        FragmentationCurve(doc, k, f);
    // Any other model leaves the curve at 0, which the scaling cannot divide by.

    double s = 0;
    for (int j = 1; j <= kGridPoints; ++j) s += f[j];
    const double scale = Divide(static_cast<double>(doc.pfrac[k]) * GridTotal(doc), s);
    for (int j = 1; j <= kGridPoints; ++j) doc.gpop[j][k] = ToSingle(f[j] * scale);

    for (int i = 1; i <= doc.ndat; ++i) {
        int b = 1 + (i - 1) * doc.nstep;
        if (b < 1 || b > kGridPoints) throw RunError(kInvalidCall);
        float v = ToSingle(Divide(doc.gpop[b][k], doc.pfrac[k]));
        doc.pbasis[i][k] = v < 1e-10f ? 1e-10f : v;
    }
}

bool CalcPop(SampleDoc& doc, Reporter& reporter)
{
    try {
        CalcPopCurve(doc);
        return true;
    } catch (const RunError& e) {
        ShowErrorInline(reporter, "CalcPop", e.Description());
        doc.bCPerr = true;
        return false;
    }
}

float SigmaToGamma(float sigma)
{
    double d = static_cast<double>(sigma) - 0.01;
    // d cannot be exactly 0 for a single-precision sigma; the limit would be +infinity.
    double gamma = d == 0 ? 5.0 : -1 + 0.1 / (d * d);
    if (gamma < -0.9999) gamma = -0.9999;
    if (gamma > 5) gamma = 5;
    return static_cast<float>(gamma);
}

float GammaToSigma(float gamma)
{
    double q = Divide(0.1, static_cast<double>(gamma) + 1);
    if (q < 0) throw RunError(kInvalidCall);
    return ToSingle(std::sqrt(q) + 0.01);
}

void SwitchModel(SampleDoc& doc, int model)
{
    if (model < kModelLogNormal || model > kModelDunmor) throw RunError(kInvalidCall);
    const bool toSigma = model == kModelLogNormal &&
                         (doc.imodel == kModelDunfra || doc.imodel == kModelDunmor);
    const bool toGamma = model != kModelLogNormal && doc.imodel == kModelLogNormal;
    // Convert into a copy first, so that a failing value leaves the sample as it was.
    std::array<float, 7> disp = doc.pdisp;
    const int n = doc.npop < kMaxPops ? doc.npop : kMaxPops;
    for (int k = 1; k <= n; ++k) {
        if (toSigma) disp[k] = GammaToSigma(disp[k]);
        else if (toGamma) disp[k] = SigmaToGamma(disp[k]);
    }
    doc.pdisp = disp;
    doc.imodel = static_cast<int16_t>(model);
}

}  // namespace dunmor
