#include "analysis/ModelShape.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "analysis/Exponential.h"
#include "analysis/FourLanes.h"
#include "analysis/Models.h"
#include "common/CheckedArithmetic.h"
#include "common/RunError.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dunmor {

float ClampedDispersion(int model, float disp)
{
    if (model == kModelLogNormal) return disp < 0.01f ? 0.01f : disp;
    if (model == kModelDunfra || model == kModelDunmor) {
        float gamma = disp;
        if (gamma > -0.001f && gamma < 0.01f) gamma = 0.01f;
        if (gamma > -0.01f && gamma < 0.001f) gamma = 0.01f;
        if (gamma < -0.9999f) gamma = -0.9999f;
        return gamma;
    }
    return disp;
}

float ModeShift(int model, float gamma)
{
    if (model == kModelDunmor) return ToSingle(0.33333 / (static_cast<double>(gamma) + 1));
    if (model == kModelDunfra) return ToSingle(std::log(gamma + 2.0) * 1.44269 / (3.0 * gamma + 3));
    return 0;
}

void GridLogSizes(const std::array<float, 522>& gphi, std::array<double, 522>& out)
{
    const double ln2 = std::log(2.0);
    out[0] = 0;
    for (int j = 1; j <= kGridPoints; ++j) out[j] = -3.0 * static_cast<double>(gphi[j]) * ln2;
}

bool GridAscends(const std::array<float, 522>& gphi)
{
    for (int j = 1; j < kGridPoints; ++j)
        if (!(gphi[j] <= gphi[j + 1])) return false;
    return true;
}

namespace {

// 2^(53 - 23 + max(ilogb(least), -126)) for a positive least below FLT_MAX: a sum of values
// that are whole multiples of least's last place stays exact in double precision below it.
// Worked out from the bits (a subnormal least has an exponent below -126).
double ExactSumBound(float least)
{
    const int biased = static_cast<int>(std::bit_cast<uint32_t>(least) >> 23);
    const int exponent = biased == 0 ? -126 : biased - 127;
    return std::bit_cast<double>(static_cast<uint64_t>(1023 + 53 - 23 + exponent) << 52);
}

void Finish(CurveShape& s)
{
    if (s.hi < s.lo) {
        s.sum = 0;
        s.peak = 0;
        return;
    }
    for (int j = s.hi + 1; j <= s.hi + kShapePad; ++j) s.f[j] = 0;
    // The largest value and the smallest positive one: neither depends on the order in which
    // the values are met (a NaN is passed over either way), so they run in four lanes.
    float peak = 0, least = FLT_MAX;
#ifdef DUNMOR_V4
    using lanes::V4;
    V4 peak4 = {0, 0, 0, 0}, least4 = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    const V4 zero = {0, 0, 0, 0};
    for (int b = s.lo; b <= s.hi; b += 4) {
        const V4 v = lanes::Load(s.f.data() + b);
        peak4 = v > peak4 ? v : peak4;
        least4 = v > zero && v < least4 ? v : least4;
    }
    for (int t = 0; t < 4; ++t) {
        peak = peak4[t] > peak ? peak4[t] : peak;
        least = least4[t] < least ? least4[t] : least;
    }
#else
    for (int j = s.lo; j <= s.hi; ++j) {
        const float v = s.f[j];
        peak = v > peak ? v : peak;
        least = v > 0 && v < least ? v : least;
    }
#endif
    s.peak = peak;
    // Every value is a whole multiple of the last place of the smallest one. When the sum of
    // them all stays below 2^53 such places, every partial sum is exact in double precision,
    // in any order, and the sum in blocks equals the sum in ascending order. Otherwise (wide
    // ranges of values, as in the fragmentation curves) the sum runs in order.
    const int count = s.hi - s.lo + 1;
    if (least != FLT_MAX && std::isfinite(peak) && static_cast<double>(count) * peak < ExactSumBound(least)) {
        double acc[kShapePad] = {};
        for (int b = s.lo; b <= s.hi; b += kShapePad)
            for (int t = 0; t < kShapePad; ++t) acc[t] += s.f[b + t];
        double sum = 0;
        for (double a : acc) sum += a;
        s.sum = sum;
        return;
    }
    double sum = 0;
    for (int j = s.lo; j <= s.hi; ++j) sum += s.f[j];
    s.sum = sum;
}

void LogNormalShape(float mode, float sigma, const std::array<float, 522>& gphi, CurveShape& s)
{
    const double a = 15.05 / (sigma * std::sqrt(6.28318530717958));
    // The base is 2.718, not e: 2.718^x is taken as exp(x ln 2.718).
    const double lnBase = std::log(2.718);
    // Only points within 5 sigmas (plus two grid steps) can lie inside sqrt(20) sigmas; the
    // rest stay 0 without being computed.
    const double first = (mode - 5.0 * sigma - gphi[1]) / 0.05;
    const double last = (mode + 5.0 * sigma - gphi[1]) / 0.05 + 2;
    const int jlo = first < 0 ? 1 : static_cast<int>(std::min<double>(first, kGridPoints));
    const int jhi = last < 1 ? 0 : static_cast<int>(std::min<double>(last + 1, kGridPoints));
    // (jlo may come out as 0, the unused element: it is computed but not part of the curve.)
    s.lo = std::max(jlo, 1);
    s.hi = jhi;
    // f(j) = a 2.718^(-z/2) with z = ((gphi(j) - mode) / sigma)^2; points beyond sqrt(20)
    // sigmas are exactly 0. Worked out in three passes (the squares, the exponentials, the
    // scaled values) so that the exponentials run back to back; each value is computed from
    // the same operands as in one pass, and a value out of the single range fails as before
    // (exp itself never fails).
    float z[522 + kShapePad];
    double e[522 + kShapePad];
    for (int j = jlo; j <= jhi; ++j) {
        const float r = (gphi[j] - mode) / sigma;
        z[j] = r * r;
    }
    if (jlo <= jhi) std::memset(e + jlo, 0, sizeof(double) * (jhi - jlo + 1));
    for (int j = jlo; j <= jhi; ++j)
        if (!(z[j] > 20)) e[j] = Exp(-0.5 * z[j] * lnBase);
    int j = jlo;
#if defined(__SSE2__)
    // Each exponential lies in [0, 1] (its exponent is not positive) or is NaN, so with a
    // within the single range the checked conversion can fail only on a NaN: the values are
    // converted four at a time without the check (the same product, rounded to single as the
    // conversion rounds it), and if one came out NaN the checked loop runs again from the
    // start and fails where it did.
    if (std::isfinite(a) && std::fabs(a) <= FLT_MAX) {
        const __m128d av = _mm_set1_pd(a);
        const __m128 limit = _mm_set1_ps(20.0f);
        __m128 unordered = _mm_setzero_ps();
        for (; j + 3 <= jhi; j += 4) {
            const __m128 far = _mm_cmpgt_ps(_mm_loadu_ps(z + j), limit);
            const __m128 lo = _mm_cvtpd_ps(_mm_mul_pd(av, _mm_loadu_pd(e + j)));
            const __m128 hi = _mm_cvtpd_ps(_mm_mul_pd(av, _mm_loadu_pd(e + j + 2)));
            const __m128 v = _mm_andnot_ps(far, _mm_movelh_ps(lo, hi));
            unordered = _mm_or_ps(unordered, _mm_cmpunord_ps(v, v));
            _mm_storeu_ps(s.f.data() + j, v);
        }
        if (_mm_movemask_ps(unordered) != 0) j = jlo;
    }
#endif
    for (; j <= jhi; ++j) s.f[j] = z[j] > 20 ? 0.0f : ToSingle(a * e[j]);
    // The sums skip only points that are +0 and add nothing.
    while (s.lo <= s.hi && s.f[s.lo] == 0) ++s.lo;
    while (s.hi >= s.lo && s.f[s.hi] == 0) --s.hi;
}

void FragmentationShape(bool transport, float mode, float gamma, float shift,
                        const std::array<float, 522>& gphi, const std::array<double, 522>* logSizes,
                        bool ascends, CurveShape& s)
{
    const double g1 = static_cast<double>(gamma) + 1;
    // Characteristic size in millimetres.
    float d = ToSingle(std::pow(2.0, -(static_cast<double>(mode) + shift)));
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
    auto lnVAt = [&](int j) {
        return (logSizes ? (*logSizes)[j] : -3.0 * static_cast<double>(gphi[j]) * ln2) - lnD3;
    };
    s.lo = 1;
    s.hi = kGridPoints;

    // On an ascending grid ln v falls from point 1 to point 521, so the first point bounds the
    // powers and the last the logarithms: when neither fails, no point does.
    const bool safe = (ascends || GridAscends(gphi)) && lnVAt(1) <= maxLn &&
                      std::isfinite(Exp(g1 * lnVAt(1))) && lnVAt(kGridPoints) >= minLn;
    if (!safe) {
        for (int j = 1; j <= kGridPoints; ++j) {
            double lnV = lnVAt(j);
            if (lnV > maxLn) throw RunError(kOverflow);
            if (lnV < minLn) throw RunError(kInvalidCall);
            double p = Exp(g1 * lnV);
            if (!std::isfinite(p)) throw RunError(kOverflow);
            double e = lead * lnV - p / g1;
            if (e > 70) e = 70;
            if (e < -70) e = -70;
            s.f[j] = static_cast<float>(Exp(e));
        }
        Finish(s);
        return;
    }

    // The tails that sit on the floor e^-70 are found without their exponentials. Fine side:
    // E = lead ln v - v^g1 / g1 can only be below lead ln v, so a point where lead ln v is
    // already below -70 is on the floor. Coarse side: past the peak (v^g1 > lead) E falls with
    // ln v, and once it is a whole unit below -70 every coarser point is on the floor too (the
    // rounding of E is far smaller than that unit).
    // First the clamped exponents E, down to the first point past which the coarse tail is on
    // the floor, then their exponentials in a pass of their own (back to back). A point whose E
    // is clamped to -70, or on the floor, is e^-70 rounded to single, as exp(-70) would give.
    const float floorF = static_cast<float>(std::exp(-70.0));
    double ex[522];
    int stop = 1;             // the points before it are on the floor
    int tail = kGridPoints + 1;  // and so are the points from it to the fine end
    for (int j = kGridPoints; j >= 1; --j) {
        const double lnV = lnVAt(j);
        const double head = lead * lnV;
        if (head < -70) {
            ex[j] = -70;
            if (tail == j + 1) tail = j;
            continue;
        }
        const double p = Exp(g1 * lnV);
        double e = head - p / g1;
        const bool beyond = e < -71 && p > 1.001 * lead;
        if (e > 70) e = 70;
        if (e < -70) e = -70;
        ex[j] = e;
        if (beyond) {
            stop = j;
            break;
        }
    }
    // The sum in ascending order and the peak go along (every point is positive, lo is 1 and
    // hi 521). Where Finish would sum in blocks, every partial sum is exact and the sum in
    // order is the same.
    // The floor's value f has 24 significant bits: k f is exact in double precision for any k
    // up to 521, so the sum of the coarse tail is its count times f, as the sum point by point
    // gives it.
    float peak = stop > 1 ? floorF : 0;
    for (int i = 1; i < stop; ++i) s.f[i] = floorF;
    double sum = static_cast<double>(stop - 1) * floorF;
    const int end = std::max(stop, tail);
    for (int j = stop; j < end; ++j) {
        const float v = ex[j] == -70 ? floorF : static_cast<float>(Exp(ex[j]));
        s.f[j] = v;
        sum += v;
        peak = v > peak ? v : peak;
    }
    // The fine tail on the floor: once the sum is at least 2^55 f, f is below a quarter of its
    // last place and adding it leaves the sum as it is, so the additions stop there.
    if (end <= kGridPoints) {
        for (int j = end; j <= kGridPoints; ++j) s.f[j] = floorF;
        const double steady = std::ldexp(static_cast<double>(floorF), 55);
        for (int j = end; j <= kGridPoints && sum < steady; ++j) sum += floorF;
        peak = floorF > peak ? floorF : peak;
    }
    for (int j = kGridPoints + 1; j <= kGridPoints + kShapePad; ++j) s.f[j] = 0;
    s.sum = sum;
    s.peak = peak;
}

}  // namespace

void ComputeShape(int model, float mode, float disp, float shift, const std::array<float, 522>& gphi,
                  const std::array<double, 522>* logSizes, bool ascends, CurveShape& out)
{
    if (model == kModelLogNormal) {
        LogNormalShape(mode, disp, gphi, out);
        Finish(out);
    } else if (model == kModelDunfra || model == kModelDunmor) {
        FragmentationShape(model == kModelDunmor, mode, disp, shift, gphi, logSizes, ascends, out);
    } else {
        out.lo = 1;
        out.hi = 0;
        out.sum = 0;
        out.peak = 0;
    }
}

}  // namespace dunmor
