#include "analysis/LeastSquares.h"

#include <array>
#include <cmath>
#include <utility>

#include "analysis/FourLanes.h"
#include "analysis/Models.h"
#include "common/CheckedArithmetic.h"
#include "common/ErrorReport.h"
#include "common/RunError.h"

namespace dunmor {

namespace {

int PopCount(const SampleDoc& doc)
{
    if (doc.fit.npop < 0 || doc.fit.npop > kMaxPops) throw RunError(kInvalidCall);
    return doc.fit.npop;
}

[[noreturn]] void Overflow() { throw RunError(kOverflow); }

// Kept small so that it is inlined into the elimination's loops.
inline float Checked(float v)
{
    if (!std::isfinite(v)) [[unlikely]]
        Overflow();
    return v;
}

// The elimination below for n = N on copies, with the same operations in the same order but
// without a check after each one. False when it cannot vouch for the result (a value left the
// single range, or the matrix is singular): the checked elimination then runs from the start
// and fails at the same place, leaving what it leaves. With every pivot finite and not 0, a
// value outside the single range stays so to the end (divided by a pivot, or with a product
// subtracted from it or it subtracted from another value), so the end values tell.
// Each row holds the N columns and then the right-hand side in element N, which takes the same
// operations as a column; the row operations run four elements at a time, every element as
// the scalar code does it, and the elements past N hold +0 (or what +0 becomes) and are never
// read.
#ifdef DUNMOR_V4
using lanes::I4;
using lanes::Load;
using lanes::Select;
using lanes::Store;
using lanes::V4;

// The pivot: the largest magnitude in the rows and columns not yet pivoted, at the last place
// where it occurs in row order, as the scalar search finds it (it takes every element at least
// as large as the largest so far); a NaN is never taken. Found without branches on the values,
// which change from one system to the next. icol is -1 when every candidate is a NaN.
template <int N, int kWidth>
void FindPivot(const float (&w)[N][kWidth], const bool (&pivoted)[N], int& irow, int& icol)
{
    I4 open[kWidth / 4];  // the columns not yet pivoted
    for (int c = 0; c < kWidth; c += 4)
        for (int t = 0; t < 4; ++t) open[c / 4][t] = c + t < N && !pivoted[c + t] ? -1 : 0;
    const V4 zero = {0, 0, 0, 0};
    V4 most = zero;
    for (int r = 0; r < N; ++r) {
        if (pivoted[r]) continue;
        for (int c = 0; c < kWidth; c += 4) {
            const V4 a = Select(open[c / 4], lanes::Abs(Load(w[r] + c)), zero);
            most = a > most ? a : most;
        }
    }
    float big = 0;
    for (int t = 0; t < 4; ++t) big = most[t] > big ? most[t] : big;
    irow = -1;
    icol = -1;
    for (int r = N - 1; r >= 0; --r) {
        if (pivoted[r]) continue;
        for (int c = N - 1; c >= 0; --c) {
            if (!pivoted[c] && std::fabs(w[r][c]) == big) {
                irow = r;
                icol = c;
                return;
            }
        }
    }
}

template <int N>
bool EliminateUnchecked(const SampleDoc& doc, std::array<float, 7>& x)
{
    constexpr int kWidth = N + 1 <= 4 ? 4 : 8;
    // Cleared by whole vector stores (an initialiser becomes a string instruction, which costs
    // more to start than the elimination takes).
    float w[N][kWidth];
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < kWidth; c += 4) Store(w[r] + c, V4{0, 0, 0, 0});
        for (int c = 0; c < N; ++c) w[r][c] = doc.work.anorm[r + 1][c + 1];
        w[r][N] = doc.work.brhs[r + 1];
    }
    bool pivoted[N] = {};
    for (int step = 0; step < N; ++step) {
        int irow, icol;
        FindPivot<N, kWidth>(w, pivoted, irow, icol);
        if (icol < 0) return false;
        pivoted[icol] = true;
        if (irow != icol) {
            for (int c = 0; c < kWidth; c += 4) {
                const V4 a = Load(w[irow] + c);
                Store(w[irow] + c, Load(w[icol] + c));
                Store(w[icol] + c, a);
            }
        }
        const float pivot = w[icol][icol];
        if (pivot == 0 || !std::isfinite(pivot)) return false;
        // Element icol of a row is replaced in the registers (the pivot row's by 1, the
        // others' by +0) before the row operation, as the scalar code stores it first.
        I4 other[kWidth / 4];
        for (int c = 0; c < kWidth; c += 4) other[c / 4] = (I4{0, 1, 2, 3} + c) != icol;
        const V4 one = {1, 1, 1, 1};
        float* pr = w[icol];
        V4 p[kWidth / 4];
        for (int c = 0; c < kWidth; c += 4) {
            const V4 v = Select(other[c / 4], Load(pr + c), one);
            p[c / 4] = v / pivot;
            Store(pr + c, p[c / 4]);
        }
        for (int r = 0; r < N; ++r) {
            if (r == icol) continue;
            const float dum = w[r][icol];
            for (int c = 0; c < kWidth; c += 4) {
                const V4 v = Select(other[c / 4], Load(w[r] + c), V4{0, 0, 0, 0});
                Store(w[r] + c, v - dum * p[c / 4]);
            }
        }
    }
    // Whether every element 0..N of every row is finite, four lanes at a time: a lane is not
    // finite when its exponent bits are all set.
    I4 infinite = {0, 0, 0, 0};
    for (int c = 0; c < kWidth; c += 4) {
        const I4 used = (I4{0, 1, 2, 3} + c) <= N;
        for (int r = 0; r < N; ++r) infinite |= ((lanes::Bits(Load(w[r] + c)) & 0x7F800000) == 0x7F800000) & used;
    }
    if ((infinite[0] | infinite[1] | infinite[2] | infinite[3]) != 0) return false;
    for (int r = 0; r < N; ++r) x[r + 1] = w[r][N];
    return true;
}
#else
template <int N>
bool EliminateUnchecked(const SampleDoc& doc, std::array<float, 7>& x)
{
    float w[7][7];
    float b[7];
    bool pivoted[7] = {};
    for (int r = 1; r <= N; ++r) {
        for (int c = 1; c <= N; ++c) w[r][c] = doc.work.anorm[r][c];
        b[r] = doc.work.brhs[r];
    }
    for (int step = 1; step <= N; ++step) {
        float big = 0;
        int irow = 0, icol = 0;
        for (int r = 1; r <= N; ++r) {
            if (pivoted[r]) continue;
            for (int c = 1; c <= N; ++c) {
                if (!pivoted[c] && std::fabs(w[r][c]) >= big) {
                    big = std::fabs(w[r][c]);
                    irow = r;
                    icol = c;
                }
            }
        }
        if (icol == 0) return false;
        pivoted[icol] = true;
        if (irow != icol) {
            for (int c = 1; c <= N; ++c) std::swap(w[irow][c], w[icol][c]);
            std::swap(b[irow], b[icol]);
        }
        const float pivot = w[icol][icol];
        if (pivot == 0 || !std::isfinite(pivot)) return false;
        w[icol][icol] = 1;
        for (int l = 1; l <= N; ++l) w[icol][l] = w[icol][l] / pivot;
        b[icol] = b[icol] / pivot;
        for (int r = 1; r <= N; ++r) {
            if (r == icol) continue;
            const float dum = w[r][icol];
            w[r][icol] = 0;
            for (int l = 1; l <= N; ++l) w[r][l] = w[r][l] - dum * w[icol][l];
            b[r] = b[r] - dum * b[icol];
        }
    }
    for (int r = 1; r <= N; ++r) {
        if (!std::isfinite(b[r])) return false;
        for (int c = 1; c <= N; ++c)
            if (!std::isfinite(w[r][c])) return false;
    }
    for (int r = 1; r <= N; ++r) x[r] = b[r];
    return true;
}
#endif

}  // namespace

void GaussJordan(SampleDoc& doc)
{
    const int n = PopCount(doc);
    std::array<float, 7> x;  // 1..n written when done
    bool done = false;
    switch (n) {
    case 1: done = EliminateUnchecked<1>(doc, x); break;
    case 2: done = EliminateUnchecked<2>(doc, x); break;
    case 3: done = EliminateUnchecked<3>(doc, x); break;
    case 4: done = EliminateUnchecked<4>(doc, x); break;
    case 5: done = EliminateUnchecked<5>(doc, x); break;
    case 6: done = EliminateUnchecked<6>(doc, x); break;
    default: break;
    }
    if (done) {
        doc.run.ierrls = 0;
        for (int r = 1; r <= n; ++r) doc.work.bsol[r][1] = x[r];
        return;
    }
    doc.run.ierrls = 0;
    std::array<std::array<float, 7>, 7> w{};
    std::array<int, 7> pivotCount{};
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) w[r][c] = doc.work.anorm[r][c];
        doc.work.bsol[r][1] = doc.work.brhs[r];
    }
    for (int step = 1; step <= n; ++step) {
        float big = 0;
        int irow = 0, icol = 0;
        for (int r = 1; r <= n; ++r) {
            if (pivotCount[r] == 1) continue;
            for (int c = 1; c <= n; ++c) {
                if (pivotCount[c] > 1) {
                    doc.run.ierrls = 1;
                    return;
                }
                if (pivotCount[c] == 0 && std::fabs(w[r][c]) >= big) {
                    big = std::fabs(w[r][c]);
                    irow = r;
                    icol = c;
                }
            }
        }
        if (icol == 0) {  // every remaining row already pivoted: cannot happen for sound input
            doc.run.ierrls = 1;
            return;
        }
        ++pivotCount[icol];
        if (irow != icol) {
            std::swap(w[irow], w[icol]);
            std::swap(doc.work.bsol[irow][1], doc.work.bsol[icol][1]);
        }
        const float pivot = w[icol][icol];
        if (pivot == 0) {
            doc.run.ierrls = 1;
            return;
        }
        w[icol][icol] = 1;
        for (int l = 1; l <= n; ++l) w[icol][l] = Checked(w[icol][l] / pivot);
        doc.work.bsol[icol][1] = Checked(doc.work.bsol[icol][1] / pivot);
        for (int r = 1; r <= n; ++r) {
            if (r == icol) continue;
            const float dum = w[r][icol];
            w[r][icol] = 0;
            for (int l = 1; l <= n; ++l) w[r][l] = Checked(w[r][l] - dum * w[icol][l]);
            doc.work.bsol[r][1] = Checked(doc.work.bsol[r][1] - dum * doc.work.bsol[icol][1]);
        }
    }
}

void GetSolution(SampleDoc& doc, Reporter& reporter)
{
    try {
        GaussJordan(doc);
    } catch (const RunError& e) {
        ShowError(reporter, "GetSolution", e.Description(), 2);
        doc.run.ierrls = 1;
    }
}

namespace {

}  // namespace

void FitFractions(SampleDoc& doc, int n)
{
    float fsum = 0;
    for (int k = 1; k <= n; ++k) {
        if (doc.fit.pfix[k] != 0) {
            doc.fit.pfrac[k] = doc.fit.pfix[k];
        } else {
            // A fraction of 0 has no curve to scale: it becomes the smallest positive one.
            float x = doc.work.bsol[k][1];
            doc.fit.pfrac[k] = x > 0 ? x : 1e-10f;
        }
        fsum += doc.fit.pfrac[k];
    }
    doc.fit.fsum = fsum;
    if (doc.fit.fsum > 1) {
        for (int k = 1; k <= n; ++k) doc.fit.pfrac[k] /= doc.fit.fsum;
        doc.fit.fsum = 1;
    }
}

namespace {

// Composite and subtraction curves, then the residuals over the analysed range.
void Residuals(SampleDoc& doc, int n)
{
    if (doc.data.nstep == 0) throw RunError(kDivisionByZero);
    for (int j = 1; j <= kGridPoints; ++j) {
        float c = 0;
        for (int k = 1; k <= n; ++k) c += doc.fit.gpop[j][k];
        doc.fit.gcomp[j] = c;
        doc.fit.gsub[j] = doc.fit.gwt[j] - c;
    }
    const float step = doc.data.nstep;
    float absres = 0, sqres = 0;
    for (int j = 1; j <= kGridPoints; ++j) {
        if (doc.fit.gphi[j] < doc.fit.trcoarse || doc.fit.gphi[j] > doc.fit.trfine) continue;
        absres += std::fabs((doc.fit.gwt[j] - doc.fit.gcomp[j]) / step);
        float d = doc.fit.gwt[j] / step - doc.fit.gcomp[j] / step;
        sqres += d * d;
    }
    doc.fit.absres = Checked(absres);
    doc.fit.sqres = Checked(sqres);
}

// Steps up to the new curves; false when a curve failed (CalcPop has reported it).
bool SolveFractions(SampleDoc& doc, Reporter& reporter, int n, bool& singular)
{
    const int m = doc.data.ndat;
    if (m < 0 || m > kMaxClasses) throw RunError(kInvalidCall);
    for (int i = 1; i <= m; ++i) {
        doc.work.bsol[i][1] = 0;
        doc.work.brhs[i] = 0;
        for (int l = 1; l <= kMaxPops; ++l) doc.work.anorm[i][l] = 0;
    }
    for (int i = 1; i <= m; ++i)
        for (int k = 1; k <= n; ++k) doc.work.xdes[i][k] = doc.work.pbasis[i][k];
    // Sums over every class, whatever the truncation limits.
    for (int k = 1; k <= n; ++k) {
        for (int l = 1; l <= k; ++l) {
            float s = 0;
            for (int i = 1; i <= m; ++i) s += doc.work.xdes[i][k] * doc.work.xdes[i][l];
            doc.work.anorm[k][l] = Checked(s);
            doc.work.anorm[l][k] = doc.work.anorm[k][l];
        }
        float b = 0;
        for (int i = 1; i <= m; ++i) b += doc.work.xdes[i][k] * doc.data.wt[i];
        doc.work.brhs[k] = Checked(b);
    }

    GetSolution(doc, reporter);
    if (doc.run.ierrls == 1) {
        singular = true;
        return true;
    }

    FitFractions(doc, n);

    if (doc.run.boptsel != 0) return CalcPop(doc, reporter);
    for (doc.run.ipop = 1; doc.run.ipop <= n; ++doc.run.ipop)
        if (!CalcPop(doc, reporter)) return false;
    return true;
}

}  // namespace

LsStatus LeastSquares(SampleDoc& doc, Reporter& reporter)
{
    try {
        const int n = PopCount(doc);
        if (doc.fit.bskipls == 1) {
            doc.fit.bskipls = 0;
        } else {
            bool singular = false;
            if (!SolveFractions(doc, reporter, n, singular)) {
                ShowError(reporter, "LeastSquares", "", 2);
                doc.run.bCPerr = false;
                return LsStatus::Failed;
            }
            if (singular) return LsStatus::Singular;
        }
        Residuals(doc, n);
        return LsStatus::Done;
    } catch (const RunError& e) {
        ShowError(reporter, "LeastSquares", e.Description(), 2);
        doc.run.bCPerr = false;
        return LsStatus::Failed;
    }
}

}  // namespace dunmor
