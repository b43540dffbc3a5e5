#include "analysis/TrialStep.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/FourLanes.h"
#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "common/CheckedArithmetic.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"

namespace dunmor {

namespace {

constexpr int kSlots = 16;  // shapes kept per subpopulation

// Point-by-point loops run in blocks of kBlock points over arrays padded past point 521, so
// that the compiler turns each block into whole vector operations; the padding holds +0.
constexpr int kBlock = 8;
constexpr int kPadded = kGridPoints + 1 + kBlock;
using Padded = std::array<float, kPadded>;

#ifdef DUNMOR_V4
using lanes::Abs;
using lanes::Load;
using lanes::Store;
using lanes::V4;
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
// static_cast<float>(f(j) * scale) for four points: each converted to double, multiplied and
// rounded back to single, as the scalar expression does.
inline void ScaleFour(const float* f, double scale, float* out)
{
    const __m128 x = _mm_loadu_ps(f);
    const __m128d s = _mm_set1_pd(scale);
    const __m128d lo = _mm_mul_pd(_mm_cvtps_pd(x), s);
    const __m128d hi = _mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(x, x)), s);
    _mm_storeu_ps(out, _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi)));
}
#define DUNMOR_SCALE_FOUR 1
#endif

// Code that runs between trials (the window system's painting during a yield, for one) can
// leave the upper halves of the vector registers in use. Until they are cleared, every
// single- and double-precision instruction after it, the C library's exp above all, runs far
// slower (a whole search in the main window six to eight times). Clearing them where the
// processor has them changes no value of the search.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }
void ClearUpperHalves()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) ZeroUpperHalves();
}
#else
void ClearUpperHalves() {}
#endif

// The normal-equation entries of one column c against the columns 1..N, and its right-hand
// side: each a sum over the classes in ascending order, the N + 1 sums running side by side.
// One class's values of every column (elements 0..N-1 the columns 1..N, element N the class
// weight), so that the sums can run as the lanes of one or two vectors, each lane as its
// scalar sum would.
using ClassRows = std::array<std::array<float, 8>, 52>;

// What the classes of column c that sit on the floor add to its sums, while the other columns
// stand: the sums over the first t classes, all on the floor, and the largest magnitude of a
// floor class's terms from class i to the last. (The column's own entry there is the floor
// times the floor.) Made for the column the search moves, whose curve is off most classes.
struct FloorTerms {
    int column = 0;  // 0 while there are none
    std::array<std::array<float, 8>, 53> lead;
    std::array<std::array<float, 8>, 53> most;
};

#ifdef DUNMOR_V4
using lanes::Bits;
using lanes::FromBits;
using lanes::I4;

void MakeFloorTerms(const ClassRows& rows, int c, int m, FloorTerms& t)
{
    const V4 floor = {kClassFloor, kClassFloor, kClassFloor, kClassFloor};
    const V4 zero = {0, 0, 0, 0};
    // The column's own lane holds the floor in every class.
    I4 own[2];
    for (int h = 0; h < 2; ++h) own[h] = (I4{1, 2, 3, 4} + 4 * h) == c;
    auto terms = [&](int i, int h) { return floor * lanes::Select(own[h], floor, Load(rows[i].data() + 4 * h)); };
    V4 acc[2] = {zero, zero};
    for (int h = 0; h < 2; ++h) Store(t.lead[0].data() + 4 * h, zero);
    for (int i = 1; i <= m; ++i) {
        for (int h = 0; h < 2; ++h) {
            acc[h] += terms(i, h);
            Store(t.lead[i].data() + 4 * h, acc[h]);
        }
    }
    // The magnitudes compared as their bits, so that a NaN counts as the largest.
    I4 most[2] = {Bits(zero), Bits(zero)};
    for (int h = 0; h < 2; ++h) Store(t.most[m + 1].data() + 4 * h, zero);
    for (int i = m; i >= 1; --i) {
        for (int h = 0; h < 2; ++h) {
            const I4 term = Bits(lanes::Abs(terms(i, h)));
            most[h] = term > most[h] ? term : most[h];
            Store(t.most[i].data() + 4 * h, FromBits(most[h]));
        }
    }
    t.column = c;
}

// Whether adding any value smaller in magnitude than `most` leaves each used lane of acc as
// it is. Rounding to nearest, a value leaves a sum as it is when it is smaller than half the
// spacing of the numbers just below |sum| (the closer of its two neighbours). A sum of 0, or
// one that is not a number, never passes.
inline bool Absorbs(V4 acc, V4 most, I4 used)
{
    const I4 a = Bits(acc) & 0x7FFFFFFF;
    const V4 half = (FromBits(a) - FromBits(a - 1)) * 0.5f;
    const I4 fails = ~(most < half) & used;
    return (fails[0] | fails[1] | fails[2] | fails[3]) == 0;
}

// With `floor` (terms made for this column) the leading classes on the floor come from it, and
// the trailing ones stop once nothing they add can change a sum.
template <int Halves>
void ColumnSumsOf(const float* bc, const ClassRows& rows, int n, int m, const FloorTerms* floor, float* acc)
{
    V4 sum[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    int i = 1, last = m;
    if (floor) {
        while (i <= m && bc[i] == kClassFloor) ++i;
        for (int h = 0; h < Halves; ++h) sum[h] = Load(floor->lead[i - 1].data() + 4 * h);
        while (last >= i && bc[last] == kClassFloor) --last;
    }
    for (; i <= last; ++i)
        for (int h = 0; h < Halves; ++h) sum[h] += bc[i] * Load(rows[i].data() + 4 * h);
    if (floor) {
        I4 used[2];
        for (int h = 0; h < Halves; ++h) used[h] = (I4{0, 1, 2, 3} + 4 * h) <= n;
        for (; i <= m; ++i) {
            bool absorbed = true;
            for (int h = 0; h < Halves; ++h)
                absorbed = absorbed && Absorbs(sum[h], Load(floor->most[i].data() + 4 * h), used[h]);
            if (absorbed) break;
            for (int h = 0; h < Halves; ++h) sum[h] += bc[i] * Load(rows[i].data() + 4 * h);
        }
    }
    for (int h = 0; h < Halves; ++h) Store(acc + 4 * h, sum[h]);
}

inline void ColumnSums(const float* bc, const ClassRows& rows, int n, int m, const FloorTerms* floor, float* sums,
                       float& rhs)
{
    float acc[8];
    if (n + 1 <= 4) ColumnSumsOf<1>(bc, rows, n, m, floor, acc);
    else ColumnSumsOf<2>(bc, rows, n, m, floor, acc);
    for (int l = 1; l <= n; ++l) sums[l] = acc[l - 1];
    rhs = acc[n];
}
#else
template <int N>
void ColumnSumsOf(const float* bc, const ClassRows& rows, int m, float* sums, float& rhs)
{
    float acc[N + 1] = {};
    float b = 0;
    for (int i = 1; i <= m; ++i) {
        for (int l = 1; l <= N; ++l) acc[l] += bc[i] * rows[i][l - 1];
        b += bc[i] * rows[i][N];
    }
    for (int l = 1; l <= N; ++l) sums[l] = acc[l];
    rhs = b;
}
void MakeFloorTerms(const ClassRows&, int, int, FloorTerms& t) { t.column = 0; }
inline void ColumnSums(const float* bc, const ClassRows& rows, int n, int m, const FloorTerms*, float* sums, float& rhs)
{
    switch (n) {
    case 1: ColumnSumsOf<1>(bc, rows, m, sums, rhs); break;
    case 2: ColumnSumsOf<2>(bc, rows, m, sums, rhs); break;
    case 3: ColumnSumsOf<3>(bc, rows, m, sums, rhs); break;
    case 4: ColumnSumsOf<4>(bc, rows, m, sums, rhs); break;
    case 5: ColumnSumsOf<5>(bc, rows, m, sums, rhs); break;
    default: ColumnSumsOf<6>(bc, rows, m, sums, rhs); break;
    }
}
#endif

bool FiniteSingle(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

// Half the distance from s (0 or more) to the next larger number: a value added to s that is
// smaller leaves s as it is (rounding to nearest). At the largest number, whose next is the
// overflow, half the distance to the one below; for a sum that is not a number, or infinite,
// 0, so that nothing counts as too small to add.
inline float HalfPlaceAbove(float s)
{
    const uint32_t b = std::bit_cast<uint32_t>(s);
    if (b < 0x7F7FFFFFu) return (std::bit_cast<float>(b + 1) - s) * 0.5f;
    if (b == 0x7F7FFFFFu) return (s - std::bit_cast<float>(b - 1)) * 0.5f;
    return 0;
}

}  // namespace

struct TrialStep::State {
    bool synced = false;
    bool usable = false;
    bool fullFit = true;  // the next fit zeroes and fills the normal equations whole
    int model = 0, n = 0, m = 0;
    float step = 1;
    double total = 0;

    // The grid and the data.
    std::array<double, 522> logSizes{};
    std::array<int, 52> centre{};     // grid point of each class centre
    // The first class whose centre is at grid point j or after it, and the last one at j or
    // before it (m + 1 and 0 where there is none), for j = 0..522.
    std::array<int, kGridPoints + 2> classFrom{}, classTo{};
    int rlo = 1, rhi = 0;             // the analysed range
    Padded gwt{};                     // the data curve
    Padded gwtStep{};                 // gwt(j) / nstep
    Padded gc{};                      // the composite
    int gcLo = 1, gcHi = 0;           // every point of gc outside is +0
    bool freshResiduals = true;       // gc and the terms not yet made from the curves
    // The residual terms of every point of the analysed range, and their running sums in
    // ascending order from the range's first point, as they stand up to sumHi (index 0 and
    // the points before the range hold sums of 0).
    Padded absTerm{}, sqTerm{};
    std::array<float, 522> absSum{}, sqSum{};
    int sumHi = 0;
    int lastData = 0;                 // the last point whose data term (gc 0) is not 0
    // The largest data terms from each point of the range to lastData, 0 past it.
    std::array<float, 523> absTailMax{}, sqTailMax{};

    // The subpopulations' curves as the document holds them, contiguous.
    struct Pop {
        Padded curve{};
        int lo = 1, hi = 0;        // every point outside is +0 (inside, -0 may occur)
        int docLo = 1, docHi = 0;  // every point of gpop(., k) outside is +0
        std::array<float, 52> basis{};
    };
    std::array<Pop, 7> pops;
    ClassRows classRows{};  // the columns' class values, then the class weights, by class
    FloorTerms floorTerms;  // for one column, while the others stand
    unsigned dirty = 0;  // columns whose class values changed since the normal equations

    // What the document is behind on: the columns of gpop whose curve has moved since they
    // were written, and gcomp and gsub; compLo..compHi is where the document's gcomp may
    // differ from +0 and gsub from gwt.
    unsigned docStale = 0;
    bool compStale = false;
    int compLo = 1, compHi = kGridPoints;
    // Once gcomp and gsub have been written whole after the document was read, they differ
    // from gc only where gc has been recomputed since: dirtyLo..dirtyHi.
    bool compWhole = true;
    int dirtyLo = kGridPoints + 1, dirtyHi = 0;

    // Each subpopulation's kept shapes by their mode and dispersion (the bits of both in one
    // key), which of them hold a shape, and when each was last used.
    struct Slots {
        std::array<uint64_t, kSlots> key{};
        std::array<unsigned, kSlots> age{};
        uint32_t used = 0;
    };
    static_assert(kSlots < 32, "one bit of Slots::used for each slot");
    std::array<Slots, 7> slots;
    // Grown as slots come into use and never shrunk: a later search reuses what an earlier
    // one touched, and a slot's memory is first touched when its first shape is written.
    std::array<std::vector<CurveShape>, 7> shapes;
    unsigned clock = 0;
};

// The state of the last finished trial step of this thread, kept for the next search, so that
// a search reserves and clears no memory of its own. (A step made while another one of the
// same thread lives gets a state of its own.)
thread_local std::unique_ptr<TrialStep::State> TrialStep::spare_;

void TrialStep::Reserve()
{
    if (spare_) return;
    spare_.reset(new State);
    // Each shape made in full (zero-filled), so that its pages are in place.
    for (int k = 1; k <= kMaxPops; ++k) {
        std::vector<CurveShape>& shapes = spare_->shapes[k];
        shapes.reserve(kSlots);
        while (static_cast<int>(shapes.size()) < kSlots) shapes.emplace_back();
    }
}

TrialStep::TrialStep(SampleDoc& doc) : doc_(doc)
{
    if (spare_) s_ = std::move(spare_);
    else s_.reset(new State);
    s_->synced = false;
}

TrialStep::~TrialStep()
{
    Publish();
    if (!spare_) spare_ = std::move(s_);
}

void TrialStep::Sync()
{
    State& s = *s_;
    SampleDoc& d = doc_;
    s.synced = true;
    s.usable = false;
    s.fullFit = true;
    s.docStale = 0;
    s.compStale = false;
    s.compWhole = true;
    s.dirtyLo = kGridPoints + 1;
    s.dirtyHi = 0;
    for (auto& row : s.slots) row.used = 0;

    if (d.fit.imodel < kModelLogNormal || d.fit.imodel > kModelDunmor) return;
    if (d.fit.npop < 1 || d.fit.npop > kMaxPops || d.data.ndat < 1 || d.data.ndat > kMaxClasses || d.data.nstep <= 0)
        return;
    if (!GridAscends(d.fit.gphi)) return;
    s.model = d.fit.imodel;
    s.n = d.fit.npop;
    s.m = d.data.ndat;
    s.step = d.data.nstep;
    s.total = GridTotal(d);
    for (int i = 1; i <= s.m; ++i) {
        const int b = 1 + (i - 1) * d.data.nstep;
        if (b < 1 || b > kGridPoints) return;
        s.centre[i] = b;
    }
    for (int j = 0, from = 1, to = 0; j <= kGridPoints + 1; ++j) {
        while (from <= s.m && s.centre[from] < j) ++from;
        while (to < s.m && s.centre[to + 1] <= j) ++to;
        s.classFrom[j] = from;
        s.classTo[j] = to;
    }
    if (s.model != kModelLogNormal) GridLogSizes(d.fit.gphi, s.logSizes);
    s.gc.fill(0);
    s.gcLo = 1;
    s.gcHi = 0;
    s.compLo = 1;
    s.compHi = kGridPoints;

    // The analysed range is one run of points on an ascending grid.
    auto inside = [&d](int j) { return !(d.fit.gphi[j] < d.fit.trcoarse || d.fit.gphi[j] > d.fit.trfine); };
    s.rlo = 1;
    while (s.rlo <= kGridPoints && !inside(s.rlo)) ++s.rlo;
    s.rhi = kGridPoints;
    while (s.rhi >= s.rlo && !inside(s.rhi)) --s.rhi;
    for (int j = s.rlo; j <= s.rhi; ++j)
        if (!inside(j)) return;

    const float step = s.step;
    s.lastData = 0;
    s.absTailMax.fill(0);
    s.sqTailMax.fill(0);
    for (int j = 1; j <= kGridPoints; ++j) {
        s.gwt[j] = d.fit.gwt[j];
        s.gwtStep[j] = d.fit.gwt[j] / step;
        if (j >= s.rlo && j <= s.rhi) {
            const float zero = 0;
            s.absTailMax[j] = std::fabs((d.fit.gwt[j] - zero) / step);
            const float dj = d.fit.gwt[j] / step - zero / step;
            s.sqTailMax[j] = dj * dj;
            if (s.absTailMax[j] != 0 || s.sqTailMax[j] != 0) s.lastData = j;
        }
    }
    for (int j = kGridPoints - 1; j >= 1; --j) {
        s.absTailMax[j] = std::max(s.absTailMax[j], s.absTailMax[j + 1]);
        s.sqTailMax[j] = std::max(s.sqTailMax[j], s.sqTailMax[j + 1]);
    }
    s.freshResiduals = true;
    s.absSum.fill(0);
    s.sqSum.fill(0);
    s.sumHi = s.rlo - 1;

    for (int k = 1; k <= s.n; ++k) {
        State::Pop& p = s.pops[k];
        p.lo = 1;
        p.hi = 0;
        p.curve.fill(0);
        for (int j = 1; j <= kGridPoints; ++j) {
            p.curve[j] = d.fit.gpop[j][k];
            if (std::bit_cast<uint32_t>(p.curve[j]) != 0) {
                if (p.hi < p.lo) p.lo = j;
                p.hi = j;
            }
        }
        p.docLo = p.lo;
        p.docHi = p.hi;
        for (int i = 1; i <= s.m; ++i) p.basis[i] = d.work.pbasis[i][k];
        SetBasis(k, p.basis);
    }
    for (int i = 1; i <= s.m; ++i) s.classRows[i][s.n] = d.data.wt[i];
    s.floorTerms.column = 0;
    s.usable = true;
}

namespace {

// The smallest run of points holding the runs lo1..hi1 and lo2..hi2 (either may be empty,
// hi < lo); from > to when both are.
void Span(int lo1, int hi1, int lo2, int hi2, int& from, int& to)
{
    from = lo1 <= hi1 ? lo1 : lo2;
    to = lo1 <= hi1 ? hi1 : hi2;
    if (lo2 <= hi2) {
        from = std::min(from, lo2);
        to = std::max(to, hi2);
    }
}

}  // namespace

void TrialStep::Publish()
{
    State& s = *s_;
    if (!s.synced || !s.usable) return;
    // Each span written covers where the document's values may differ from +0 (gwt for gsub)
    // and where the new ones may: outside both they are the same.
    for (int k = 1; k <= s.n; ++k) {
        if (!(s.docStale & (1u << k))) continue;
        State::Pop& p = s.pops[k];
        int from, to;
        Span(p.docLo, p.docHi, p.lo, p.hi, from, to);
        for (int j = from; j <= to; ++j) doc_.fit.gpop[j][k] = p.curve[j];
        p.docLo = p.lo;
        p.docHi = p.hi;
    }
    s.docStale = 0;
    if (s.compStale) {
        // Written whole, the document's gcomp is gc and its gsub gwt - gc at every point (outside
        // the span both sides hold +0 and gwt); later only where gc was recomputed.
        int from = s.dirtyLo, to = s.dirtyHi;
        if (s.compWhole) Span(s.compLo, s.compHi, s.gcLo, s.gcHi, from, to);
        for (int j = from; j <= to; ++j) {
            doc_.fit.gcomp[j] = s.gc[j];
            doc_.fit.gsub[j] = s.gwt[j] - s.gc[j];
        }
        s.compLo = s.gcLo;
        s.compHi = s.gcHi;
        s.compStale = false;
        s.compWhole = false;
        s.dirtyLo = kGridPoints + 1;
        s.dirtyHi = 0;
    }
}

bool TrialStep::Plain(int k, Reporter& reporter)
{
    Publish();
    s_->synced = false;  // the document's curves are read again at the next trial
    doc_.run.ipop = static_cast<int16_t>(k);
    if (!CalcPop(doc_, reporter)) throw RunError("");
    const LsStatus st = LeastSquares(doc_, reporter);
    // A fit with boptsel 0 computes every curve and moves ipop on; the search stays on k.
    doc_.run.ipop = static_cast<int16_t>(k);
    if (st == LsStatus::Singular) return false;
    if (st == LsStatus::Failed) throw RunError("");
    return true;
}

bool TrialStep::FitAfterFirstCurve(int k, const CurveShape& shape, double scale,
                                   const std::array<float, 52>& basis, Reporter& reporter)
{
    // The document as the first curve computation left it, then the fit itself.
    Publish();
    for (int i = 1; i <= s_->m; ++i) doc_.work.pbasis[i][k] = basis[i];
    WriteColumn(k, shape, scale);
    s_->synced = false;
    const LsStatus st = LeastSquares(doc_, reporter);
    doc_.run.ipop = static_cast<int16_t>(k);
    if (st == LsStatus::Singular) return false;
    if (st == LsStatus::Failed) throw RunError("");
    return true;
}

const CurveShape* TrialStep::Shape(int k, float mode, float disp, float shift)
{
    State& s = *s_;
    const uint64_t key = uint64_t{std::bit_cast<uint32_t>(mode)} << 32 | std::bit_cast<uint32_t>(disp);
    State::Slots& row = s.slots[k];
    uint32_t found = 0;
    for (int i = 0; i < kSlots; ++i) found |= uint32_t{row.key[i] == key} << i;
    found &= row.used;
    if (found != 0) {
        const int i = std::countr_zero(found);
        row.age[i] = ++s.clock;
        return &s.shapes[k][i];
    }
    // A free slot, else the one used longest ago.
    int pick = 0;
    if (row.used != (1u << kSlots) - 1) {
        pick = std::countr_one(row.used);
    } else {
        for (int i = 1; i < kSlots; ++i)
            if (row.age[i] < row.age[pick]) pick = i;
    }
    std::vector<CurveShape>& shapes = s.shapes[k];
    if (shapes.capacity() == 0) shapes.reserve(kSlots);  // reserved once, touched as it fills
    while (static_cast<int>(shapes.size()) <= pick) shapes.emplace_back();
    row.used &= ~(1u << pick);
    ComputeShape(s.model, mode, disp, shift, doc_.fit.gphi, &s.logSizes, true, shapes[pick]);
    row.used |= 1u << pick;
    row.key[pick] = key;
    row.age[pick] = ++s.clock;
    return &shapes[pick];
}

bool TrialStep::ClassValues(const CurveShape& shape, double scale, float frac,
                            std::array<float, 52>& out) const
{
    const State& s = *s_;
    // The class centres ascend by the grid step from point 1: those on the curve are one run,
    // the others are 0 there and raised to the floor.
    const int first = s.classFrom[std::clamp(shape.lo, 0, kGridPoints + 1)];
    const int last = s.classTo[std::clamp(shape.hi, 0, kGridPoints + 1)];
    for (int i = 1; i < first; ++i) out[i] = kClassFloor;
    for (int i = std::max(last + 1, first); i <= s.m; ++i) out[i] = kClassFloor;
    int i = first;
#if defined(__SSE2__)
    // Four classes at a time. The scaled value is rounded to single as the scalar expression
    // rounds it; the quotient is taken in single precision, which gives the double quotient
    // rounded to single to the last bit (double precision has more than twice the bits, so
    // rounding twice rounds as once). Only the single range is asked differently: a quotient
    // that comes out at the largest single value or beyond, or as NaN, sends the whole call
    // through the scalar loop, which decides it exactly; nothing is kept from a call that
    // fails.
    const __m128d scaleV = _mm_set1_pd(scale);
    const __m128 fracV = _mm_set1_ps(frac), most = _mm_set1_ps(FLT_MAX), sign = _mm_set1_ps(-0.0f);
    const __m128 floorV = _mm_set1_ps(kClassFloor);
    __m128 doubtful = _mm_setzero_ps();
    auto four = [&](int from) {
        const __m128d f01 = _mm_set_pd(shape.f[s.centre[from + 1]], shape.f[s.centre[from]]);
        const __m128d f23 = _mm_set_pd(shape.f[s.centre[from + 3]], shape.f[s.centre[from + 2]]);
        const __m128 g = _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(f01, scaleV)), _mm_cvtpd_ps(_mm_mul_pd(f23, scaleV)));
        const __m128 c = _mm_div_ps(g, fracV);
        doubtful = _mm_or_ps(doubtful, _mm_cmpnlt_ps(_mm_andnot_ps(sign, c), most));
        // c < 1e-10 ? 1e-10 : c, as max(c, 1e-10) gives it for a value that is a number.
        _mm_storeu_ps(out.data() + from, _mm_max_ps(c, floorV));
    };
    if (last - first >= 3) {
        for (; i + 3 <= last; i += 4) four(i);
        // The last classes as the four that end the run, some of them again (the same values).
        if (i <= last) four(last - 3);
        i = _mm_movemask_ps(doubtful) != 0 ? first : last + 1;
    }
#endif
    for (; i <= last; ++i) {
        const float g = static_cast<float>(shape.f[s.centre[i]] * scale);
        const double v = static_cast<double>(g) / frac;
        if (!FiniteSingle(v)) return false;
        const float c = static_cast<float>(v);
        out[i] = c < kClassFloor ? kClassFloor : c;
    }
    return true;
}

void TrialStep::SetBasis(int k, const std::array<float, 52>& basis)
{
    State& s = *s_;
    s.pops[k].basis = basis;
    for (int i = 1; i <= s.m; ++i) s.classRows[i][k - 1] = basis[i];
    if (k != s.floorTerms.column) s.floorTerms.column = 0;
}

void TrialStep::WriteColumn(int k, const CurveShape& shape, double scale)
{
    State::Pop& p = s_->pops[k];
    int from = shape.lo, to = shape.hi;
    if (p.docLo <= p.docHi) {
        from = std::min(from, p.docLo);
        to = std::max(to, p.docHi);
    }
    for (int j = from; j <= to; ++j)
        doc_.fit.gpop[j][k] = j >= shape.lo && j <= shape.hi ? static_cast<float>(shape.f[j] * scale) : 0.0f;
    p.docLo = shape.lo;
    p.docHi = shape.hi;
}

bool TrialStep::Evaluate(int k, Reporter& reporter, bool writeCurves)
{
    ClearUpperHalves();
    if (!s_->synced) Sync();
    State& s = *s_;
    SampleDoc& d = doc_;
    if (!s.usable || d.run.boptsel == 0 || d.fit.bskipls == 1 || k < 1 || k > s.n || d.fit.npop != s.n ||
        d.fit.imodel != s.model)
        return Plain(k, reporter);

    // The first curve, with the fraction of the last fit.
    d.run.ipop = static_cast<int16_t>(k);
    const float disp = ClampedDispersion(s.model, d.fit.pdisp[k]);
    d.fit.pdisp[k] = disp;
    const CurveShape* shape = nullptr;
    float shift = 0;
    try {
        shift = ModeShift(s.model, disp);
        d.fit.pshift[k] = shift;
        shape = Shape(k, d.fit.pmode[k], disp, shift);
    } catch (const RunError&) {
        return Plain(k, reporter);  // CalcPop fails the same way and reports it
    }
    if (shape->sum == 0) return Plain(k, reporter);
    const double scale1 = static_cast<double>(d.fit.pfrac[k]) * s.total / shape->sum;
    std::array<float, 52> basis1;
    if (!ScalesSafely(*shape, scale1) || !ClassValues(*shape, scale1, d.fit.pfrac[k], basis1))
        return Plain(k, reporter);
    SetBasis(k, basis1);
    s.dirty |= 1u << k;
    // pbasis(., k) and gpop(., k) are written once, with the fitted fraction, unless the fit
    // stops before that.

    // The normal equations: only the rows and columns of the curves that changed.
    if (s.fullFit) {
        for (int i = 1; i <= s.m; ++i) {
            d.work.bsol[i][1] = 0;
            d.work.brhs[i] = 0;
            for (int l = 1; l <= kMaxPops; ++l) d.work.anorm[i][l] = 0;
        }
        for (int c = 1; c <= s.n; ++c) s.dirty |= 1u << c;
    }
    for (int c = 1; c <= s.n; ++c) {
        if (!(s.dirty & (1u << c))) continue;
        const float* bc = s.pops[c].basis.data();
        for (int i = 1; i <= s.m; ++i) d.work.xdes[i][c] = bc[i];
        float sums[7];  // 1..n
        float rhs = 0;
        // The curve moved by the search keeps what its floor classes add from trial to trial.
        if (c == k && s.floorTerms.column != k) MakeFloorTerms(s.classRows, k, s.m, s.floorTerms);
        ColumnSums(bc, s.classRows, s.n, s.m, c == k && s.floorTerms.column == k ? &s.floorTerms : nullptr, sums,
                   rhs);
        for (int l = 1; l <= s.n; ++l) {
            if (!std::isfinite(sums[l])) return FitAfterFirstCurve(k, *shape, scale1, basis1, reporter);
            d.work.anorm[c][l] = sums[l];
            d.work.anorm[l][c] = sums[l];
        }
        if (!std::isfinite(rhs)) return FitAfterFirstCurve(k, *shape, scale1, basis1, reporter);
        d.work.brhs[c] = rhs;
    }
    s.dirty = 0;
    s.fullFit = false;

    // The document as the first curve computation leaves it, where the fit stops.
    auto firstCurveOnly = [&] {
        Publish();
        for (int i = 1; i <= s.m; ++i) d.work.pbasis[i][k] = basis1[i];
        WriteColumn(k, *shape, scale1);
        s.synced = false;
    };
    try {  // GetSolution, with the document whole when its message shows
        GaussJordan(d);
    } catch (const RunError& e) {
        firstCurveOnly();
        ShowError(reporter, "GetSolution", e.Description(), 2);
        d.run.ierrls = 1;
        return false;
    }
    if (d.run.ierrls == 1) {
        firstCurveOnly();
        return false;
    }
    FitFractions(d, s.n);

    // The second curve: the same shape, scaled to the new fraction.
    d.fit.pdisp[k] = disp;
    d.fit.pshift[k] = shift;
    const double scale2 = static_cast<double>(d.fit.pfrac[k]) * s.total / shape->sum;
    std::array<float, 52> basis2;
    if (!ScalesSafely(*shape, scale2) || !ClassValues(*shape, scale2, d.fit.pfrac[k], basis2))
        return FitAfterFirstCurve(k, *shape, scale1, basis1, reporter);
    State::Pop& p = s.pops[k];
    int movedLo, movedHi;  // where curve k lay or lies
    Span(p.lo, p.hi, shape->lo, shape->hi, movedLo, movedHi);
    {
        float* __restrict c = p.curve.data();
        const float* __restrict f = shape->f.data();
#ifdef DUNMOR_V4
        // Whole vector stores: left to itself the compiler may clear each block with a string
        // instruction, which costs more to start than the block takes.
        for (int b = p.lo; b <= p.hi; b += kBlock) {
            Store(c + b, V4{0, 0, 0, 0});
            Store(c + b + 4, V4{0, 0, 0, 0});
        }
#else
        for (int b = p.lo; b <= p.hi; b += kBlock)
            for (int t = 0; t < kBlock; ++t) c[b + t] = 0;
#endif
        // Past hi the shape holds +0, which scales to +0.
#ifdef DUNMOR_SCALE_FOUR
        for (int b = shape->lo; b <= shape->hi; b += kBlock) {
            ScaleFour(f + b, scale2, c + b);
            ScaleFour(f + b + 4, scale2, c + b + 4);
        }
#else
        for (int b = shape->lo; b <= shape->hi; b += kBlock)
            for (int t = 0; t < kBlock; ++t) c[b + t] = static_cast<float>(f[b + t] * scale2);
#endif
    }
    p.lo = shape->lo;
    p.hi = shape->hi;
    s.docStale |= 1u << k;
    for (int i = 1; i <= s.m; ++i) d.work.pbasis[i][k] = basis2[i];
    SetBasis(k, basis2);
    s.dirty |= 1u << k;

    if (!Residuals(movedLo, movedHi)) return FitAfterFirstCurve(k, *shape, scale1, basis1, reporter);
    d.run.ipop = static_cast<int16_t>(k);
    if (writeCurves) Publish();
    return true;
}

bool TrialStep::Residuals(int lo, int hi)
{
    State& s = *s_;
    SampleDoc& d = doc_;
    if (s.freshResiduals) {
        lo = 1;
        hi = kGridPoints;
        s.freshResiduals = false;
    }
    int ulo = kGridPoints + 1, uhi = 0;
    for (int k = 1; k <= s.n; ++k) {
        if (s.pops[k].lo > s.pops[k].hi) continue;
        ulo = std::min(ulo, s.pops[k].lo);
        uhi = std::max(uhi, s.pops[k].hi);
    }
    s.gcLo = ulo;
    s.gcHi = uhi;
    s.compStale = true;  // gcomp is gc, and gsub gwt - gc, once written
    if (lo <= hi) {
        s.dirtyLo = std::min(s.dirtyLo, lo);
        s.dirtyHi = std::max(s.dirtyHi, hi);
    }

    // The composite changes only where the moved curve lay or lies, lo..hi: there each point's
    // curves are added from 0 in subpopulation order, only those that reach the blocks (the
    // others are +0 there and add nothing). The blocks may run past hi, where the sums come
    // out as they stood.
    float* __restrict gc = s.gc.data();
    std::array<const float*, 7> cols{};
    int reach = 0;
    for (int k = 1; k <= s.n; ++k)
        if (s.pops[k].lo <= s.pops[k].hi && s.pops[k].lo <= hi + kBlock && s.pops[k].hi >= lo)
            cols[reach++] = s.pops[k].curve.data();
#ifdef DUNMOR_V4
    for (int b = lo; b <= hi; b += 4) {
        V4 sum = {0, 0, 0, 0};
        for (int c = 0; c < reach; ++c) sum += Load(cols[c] + b);
        Store(gc + b, sum);
    }
#else
    for (int b = lo; b <= hi; b += kBlock) {
        for (int t = 0; t < kBlock; ++t) {
            float sum = 0;
            for (int c = 0; c < reach; ++c) sum += cols[c][b + t];
            gc[b + t] = sum;
        }
    }
#endif

    // The residual terms there, then the running sums from the first changed term to the
    // last term that is not 0; the sums before it stand.
    const float step = s.step;
    const float* __restrict gwt = s.gwt.data();
    const float* __restrict ws = s.gwtStep.data();
    float* __restrict at = s.absTerm.data();
    float* __restrict qt = s.sqTerm.data();
    const int tlo = std::max(lo, s.rlo), thi = std::min(hi, s.rhi);
#ifdef DUNMOR_V4
    const V4 stepV = {step, step, step, step};
    for (int b = tlo; b <= thi; b += 4) {
        const V4 c = Load(gc + b);
        Store(at + b, Abs((Load(gwt + b) - c) / stepV));
        const V4 dj = Load(ws + b) - c / stepV;
        Store(qt + b, dj * dj);
    }
#else
    for (int b = tlo; b <= thi; b += kBlock) {
        for (int t = 0; t < kBlock; ++t) {
            const int j = b + t;
            at[j] = std::fabs((gwt[j] - gc[j]) / step);
            const float dj = ws[j] - gc[j] / step;
            qt[j] = dj * dj;
        }
    }
#endif
    // Past the curves (uhi) only data terms follow; once the largest of them is below half
    // a last place of both sums, none of them changes the sums any more (rounding to nearest),
    // and the sums stop there.
    const int last = std::max(std::min(s.rhi, s.lastData), std::min(s.rhi, uhi));
    int from = s.sumHi + 1;
    if (tlo <= thi) from = std::min(from, tlo);
    from = std::max(from, s.rlo);
    float absres = s.absSum[std::min(from - 1, last < from ? last : from - 1)];
    float sqres = s.sqSum[std::min(from - 1, last < from ? last : from - 1)];
    int j = from;
    for (const int curvesEnd = std::min(last, uhi); j <= curvesEnd; ++j) {
        absres += at[j];
        sqres += qt[j];
        s.absSum[j] = absres;
        s.sqSum[j] = sqres;
    }
    auto negligible = [](float tailMax, float sum) { return tailMax < HalfPlaceAbove(sum); };
    for (; j <= last; ++j) {
        if (j % 16 == 0 && negligible(s.absTailMax[j], absres) && negligible(s.sqTailMax[j], sqres)) break;
        absres += at[j];
        sqres += qt[j];
        s.absSum[j] = absres;
        s.sqSum[j] = sqres;
    }
    s.sumHi = std::max(j - 1, std::min(s.sumHi, from - 1));
    if (!std::isfinite(absres) || !std::isfinite(sqres)) return false;
    d.fit.absres = absres;
    d.fit.sqres = sqres;
    return true;
}

}  // namespace dunmor
