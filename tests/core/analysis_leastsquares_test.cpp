#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "analysis/LeastSquares.h"
#include "analysis/Models.h"
#include "analysis_support.h"
#include "common/AppInfo.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// Lognormal subpopulations on a full-phi grid, curves computed with fraction 1.
SampleDoc WithPops(std::initializer_list<std::pair<float, float>> modeSigma)
{
    SampleDoc doc = GridDoc(26);
    doc.fit.imodel = kModelLogNormal;
    for (auto [mode, sigma] : modeSigma) {
        ++doc.fit.npop;
        doc.fit.pmode[doc.fit.npop] = mode;
        doc.fit.pdisp[doc.fit.npop] = sigma;
        doc.fit.pfrac[doc.fit.npop] = 1;
        doc.run.ipop = doc.fit.npop;
        CalcPopCurve(doc);
    }
    return doc;
}

void SetWeights(SampleDoc& doc, std::initializer_list<float> coefficients)
{
    for (int i = 1; i <= doc.data.ndat; ++i) {
        float w = 0;
        int k = 1;
        for (float c : coefficients) w += c * doc.work.pbasis[i][k++];
        doc.data.wt[i] = w;
    }
}

TEST(LeastSquares, OneSubpopulationClosedForm)
{
    struct Case {
        const char* what;
        float scale;     // class weights = scale times a shape unlike the curve
        float expected;
    };
    // The closed form sum(pbasis wt) / sum(pbasis^2) worked out once in double precision
    // (Python) for the curve of mode 0 and sigma 1.2 written out: 2000 times 2.718^(-z / 2)
    // over its sum on the grid -10.5 .. 15.5, z = (phi / 1.2)^2, 0 where z > 20, taken at the
    // class centres -10.5, -9.5, ..: 0.45452265 for the scale 0.5.
    const Case cases[] = {{"inside 0..1", 0.5f, 0.45452265f}, {"above 1", 50, 1}, {"negative", -0.5f, 1e-10f}};
    for (const Case& c : cases) {
        SampleDoc doc = WithPops({{0.0f, 1.2f}});
        for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = c.scale * (i >= 8 && i <= 14 ? 10.0f + i : 0);
        RecordingReporter rep;
        ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done) << c.what;
        const double expected = c.expected;
        EXPECT_NEAR(doc.fit.pfrac[1], expected, std::fabs(expected) * 1e-5) << c.what;
        EXPECT_NEAR(doc.fit.fsum, std::min(expected, 1.0), 1e-5) << c.what;
        // The curve follows the new fraction.
        double sum = 0;
        for (int j = 1; j <= kGridPoints; ++j) sum += doc.fit.gpop[j][1];
        EXPECT_NEAR(sum, 2000 * expected, 2000 * expected * 1e-5) << c.what;
        EXPECT_EQ(doc.run.ipop, 2);
        EXPECT_TRUE(rep.boxes.empty());
    }
}

TEST(LeastSquares, RecoversTheFractionsOfAMixture)
{
    SampleDoc doc = WithPops({{-1.0f, 0.8f}, {3.0f, 1.1f}});
    SetWeights(doc, {0.3f, 0.7f});
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_NEAR(doc.fit.pfrac[1], 0.3, 1e-4);
    EXPECT_NEAR(doc.fit.pfrac[2], 0.7, 1e-4);
    EXPECT_NEAR(doc.fit.fsum, 1.0, 1e-4);
    EXPECT_EQ(doc.run.ierrls, 0);
    // Symmetric normal matrix, sums over all classes.
    EXPECT_EQ(doc.work.anorm[1][2], doc.work.anorm[2][1]);
    for (int j = 1; j <= kGridPoints; ++j) {
        EXPECT_FLOAT_EQ(doc.fit.gcomp[j], doc.fit.gpop[j][1] + doc.fit.gpop[j][2]);
        EXPECT_FLOAT_EQ(doc.fit.gsub[j], doc.fit.gwt[j] - doc.fit.gcomp[j]);
    }
}

TEST(LeastSquares, FixedFractionsReplaceTheirSolutionAndAreScaledDown)
{
    SampleDoc doc = WithPops({{-1.0f, 0.8f}, {3.0f, 1.1f}});
    SetWeights(doc, {0.3f, 0.7f});
    doc.fit.pfix[1] = 0.2f;  // the free fraction keeps its own solution
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_FLOAT_EQ(doc.fit.pfrac[1], 0.2f);
    EXPECT_NEAR(doc.fit.pfrac[2], 0.7, 1e-4);
    EXPECT_NEAR(doc.fit.fsum, 0.9, 1e-4);

    doc.fit.pfix[1] = 0.6f;
    doc.fit.pfix[2] = 0.7f;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_NEAR(doc.fit.pfrac[1], 0.6 / 1.3, 1e-6);
    EXPECT_NEAR(doc.fit.pfrac[2], 0.7 / 1.3, 1e-6);
    EXPECT_EQ(doc.fit.fsum, 1.0f);
}

TEST(LeastSquares, NegativeOrZeroSolutionBecomesTheSmallestFraction)
{
    // A subpopulation where the data hold nothing: a negative solution, then exactly 0.
    SampleDoc doc = WithPops({{-1.0f, 0.8f}, {8.0f, 0.3f}});
    SetWeights(doc, {0.5f, 0});
    for (int i = 17; i <= 20; ++i) doc.data.wt[i] = -0.01f;
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_FLOAT_EQ(doc.fit.pfrac[2], 1e-10f);
    EXPECT_NEAR(doc.fit.pfrac[1], 0.5, 1e-4);

    SampleDoc empty = WithPops({{0.0f, 1.0f}});  // all weights 0: the solution is exactly 0
    ASSERT_EQ(LeastSquares(empty, rep), LsStatus::Done);
    EXPECT_FLOAT_EQ(empty.fit.pfrac[1], 1e-10f);
    EXPECT_FALSE(empty.run.bCPerr);
    EXPECT_TRUE(rep.boxes.empty());
}

TEST(LeastSquares, ResidualsCountOnlyTheRangeWithItsLimits)
{
    SampleDoc doc = WithPops({{-1.0f, 0.8f}, {3.0f, 1.1f}});
    SetWeights(doc, {0.3f, 0.7f});
    // A data curve unlike the composite, so that every point has a residual.
    for (int j = 1; j <= kGridPoints; ++j) doc.fit.gwt[j] = 4 + std::sin(0.1f * j);
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    const auto frac = doc.fit.pfrac;
    const float wide = doc.fit.absres;

    // The residuals worked out once in double precision (Python) from the curves written out
    // (lognormal: 2000 times 2.718^(-z / 2) over its sum on the grid, 0 where z > 20), the
    // fractions 0.3 and 0.7 and this data curve: over -2 .. 3 with both limits absres 42.33136
    // and sqres 26.18017, of which the two limit points hold 1.21487 of absres.
    const int lo = PointOf(doc, -2.0), hi = PointOf(doc, 3.0);
    doc.fit.trcoarse = doc.fit.gphi[lo];  // both limits on grid points: they count
    doc.fit.trfine = doc.fit.gphi[hi];
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_EQ(doc.fit.pfrac, frac);
    EXPECT_NEAR(wide, 135.62718, 1e-3);
    EXPECT_NEAR(doc.fit.absres, 42.33136, 1e-3);
    EXPECT_NEAR(doc.fit.sqres, 26.18017, 1e-3);

    doc.fit.trcoarse = doc.fit.gphi[lo] + 0.001f;
    doc.fit.trfine = doc.fit.gphi[hi] - 0.001f;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_NEAR(doc.fit.absres, 42.33136 - 1.21487, 1e-3);
}

TEST(LeastSquares, NoSubpopulationMeasuresTheWholeDataCurve)
{
    SampleDoc doc = OneClassSample();
    doc.fit.gcomp.fill(5);
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    for (int j = 1; j <= kGridPoints; ++j) {
        EXPECT_EQ(doc.fit.gcomp[j], 0.0f);
        EXPECT_EQ(doc.fit.gsub[j], doc.fit.gwt[j]);
    }
    EXPECT_NEAR(doc.fit.absres, 100.00, 0.005);
    EXPECT_NEAR(doc.fit.sqres, 345.02, 0.005);
    EXPECT_EQ(doc.run.ierrls, 0);
}

TEST(LeastSquares, FractionsReadFromAFileAreKeptOnce)
{
    SampleDoc doc = WithPops({{-1.0f, 0.8f}, {3.0f, 1.1f}});
    SetWeights(doc, {0.3f, 0.7f});
    doc.fit.pfrac[1] = 0.25f;
    doc.fit.pfrac[2] = 0.5f;
    for (doc.run.ipop = 1; doc.run.ipop <= 2; ++doc.run.ipop) CalcPopCurve(doc);
    const auto curves = doc.fit.gpop;
    doc.fit.bskipls = 1;
    doc.work.anorm[1][1] = -7;  // the normal equations are not set up
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    EXPECT_EQ(doc.fit.bskipls, 0);
    EXPECT_EQ(doc.fit.pfrac[1], 0.25f);
    EXPECT_EQ(doc.fit.pfrac[2], 0.5f);
    EXPECT_EQ(doc.work.anorm[1][1], -7.0f);
    EXPECT_EQ(doc.fit.gpop, curves);
    EXPECT_FLOAT_EQ(doc.fit.gcomp[250], curves[250][1] + curves[250][2]);
    EXPECT_GT(doc.fit.absres, 0.0f);

    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);  // the next fit solves again
    EXPECT_NEAR(doc.fit.pfrac[1], 0.3, 1e-4);
}

TEST(LeastSquares, IdenticalSubpopulationsAreSingular)
{
    SampleDoc doc = WithPops({{1.0f, 0.9f}, {1.0f, 0.9f}});
    SetWeights(doc, {0.5f, 0.5f});
    doc.fit.pfrac[1] = 0.1f;
    doc.fit.pfrac[2] = 0.2f;
    doc.fit.absres = 42;
    RecordingReporter rep;
    EXPECT_EQ(LeastSquares(doc, rep), LsStatus::Singular);
    EXPECT_EQ(doc.run.ierrls, 1);
    EXPECT_EQ(doc.fit.pfrac[1], 0.1f);
    EXPECT_EQ(doc.fit.pfrac[2], 0.2f);
    EXPECT_EQ(doc.fit.absres, 42.0f);
    EXPECT_TRUE(rep.boxes.empty());
}

TEST(LeastSquares, FailedCurveIsReportedAndTheFlagReset)
{
    // Curves that cannot be recomputed: no model in force.
    SampleDoc doc = WithPops({{1.0f, 0.9f}});
    SetWeights(doc, {0.4f});
    doc.fit.imodel = kModelNone;
    doc.fit.gcomp.fill(3);
    RecordingReporter rep;
    EXPECT_EQ(LeastSquares(doc, rep), LsStatus::Failed);
    EXPECT_EQ(rep.Texts(), (std::vector<std::string>{"CalcPop error: Division by zero",
                                                      "LeastSquares error:\r\n\r\n"}));
    EXPECT_EQ(rep.boxes[1].icon, MsgIcon::Information);
    EXPECT_EQ(rep.boxes[1].title, kProgramTitle);
    EXPECT_FALSE(doc.run.bCPerr);
    EXPECT_EQ(doc.fit.gcomp[10], 3.0f);  // composite and residuals are not rebuilt
}

TEST(LeastSquares, OptimisationRecomputesOnlyItsCurve)
{
    SampleDoc doc = WithPops({{-1.0f, 0.8f}, {3.0f, 1.1f}});
    SetWeights(doc, {0.3f, 0.7f});
    doc.run.boptsel = 1;
    doc.run.ipop = 2;
    const auto before = doc.fit.gpop;
    RecordingReporter rep;
    ASSERT_EQ(LeastSquares(doc, rep), LsStatus::Done);
    for (int j = 1; j <= kGridPoints; ++j) EXPECT_EQ(doc.fit.gpop[j][1], before[j][1]);
    EXPECT_NEAR(doc.fit.gpop[PointOf(doc, 3.0)][2], 0.7 * before[PointOf(doc, 3.0)][2], 1e-3);
    EXPECT_EQ(doc.run.ipop, 2);
}

TEST(GetSolution, FullPivotingSolvesWithZeroDiagonal)
{
    struct Case {
        const char* what;
        int n;
        float a[4][4];
        float x[4];
    };
    const Case cases[] = {
        {"zero diagonal", 3, {{0}, {0, 0, 1, 2}, {0, 1, 0, 3}, {0, 4, -3, 8}}, {0, 1, -2, 0.5f}},
        // The largest element by size is negative: the pivot is chosen by absolute value.
        {"negative elements", 2, {{0}, {0, -2, 1}, {0, 1, -4}}, {0, 1, 1}},
    };
    SampleDoc doc;
    RecordingReporter rep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc = SampleDoc();
        doc.fit.npop = static_cast<int16_t>(c.n);
        for (int r = 1; r <= c.n; ++r) {
            doc.work.brhs[r] = 0;
            for (int k = 1; k <= c.n; ++k) {
                doc.work.anorm[r][k] = c.a[r][k];
                doc.work.brhs[r] += c.a[r][k] * c.x[k];
            }
        }
        const auto anorm = doc.work.anorm;
        GetSolution(doc, rep);
        EXPECT_EQ(doc.run.ierrls, 0);
        for (int k = 1; k <= c.n; ++k) EXPECT_NEAR(doc.work.bsol[k][1], c.x[k], 1e-6) << k;
        EXPECT_EQ(doc.work.anorm, anorm);
    }

    doc.fit.npop = 0;  // nothing to solve
    doc.run.ierrls = 1;
    GetSolution(doc, rep);
    EXPECT_EQ(doc.run.ierrls, 0);
    EXPECT_TRUE(rep.boxes.empty());
}

// The elimination as written out plainly, element by element with every value checked: the
// solution, or nullopt for a singular system or a value beyond the single range.
std::optional<std::array<float, 7>> PlainElimination(const SampleDoc& doc, int n)
{
    float w[7][7] = {}, b[7] = {};
    bool pivoted[7] = {};
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) w[r][c] = doc.work.anorm[r][c];
        b[r] = doc.work.brhs[r];
    }
    for (int step = 1; step <= n; ++step) {
        float big = 0;
        int irow = 0, icol = 0;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                if (!pivoted[r] && !pivoted[c] && std::fabs(w[r][c]) >= big) {
                    big = std::fabs(w[r][c]);
                    irow = r;
                    icol = c;
                }
        if (icol == 0) return std::nullopt;
        pivoted[icol] = true;
        for (int c = 1; c <= n; ++c) std::swap(w[irow][c], w[icol][c]);
        std::swap(b[irow], b[icol]);
        const float pivot = w[icol][icol];
        if (pivot == 0) return std::nullopt;
        w[icol][icol] = 1;
        for (int c = 1; c <= n; ++c) w[icol][c] /= pivot;
        b[icol] /= pivot;
        for (int r = 1; r <= n; ++r) {
            if (r == icol) continue;
            const float dum = w[r][icol];
            w[r][icol] = 0;
            for (int c = 1; c <= n; ++c) w[r][c] -= dum * w[icol][c];
            b[r] -= dum * b[icol];
        }
        for (int r = 1; r <= n; ++r) {
            if (!std::isfinite(b[r])) return std::nullopt;
            for (int c = 1; c <= n; ++c)
                if (!std::isfinite(w[r][c])) return std::nullopt;
        }
    }
    std::array<float, 7> x{};
    for (int r = 1; r <= n; ++r) x[r] = b[r];
    return x;
}

// Against the plain elimination to the last bit, on systems of one to six unknowns: random
// values, values from a few sizes (so that pivots tie, within a row and between rows, and
// negative elements tie with positive ones), sparse systems with zero rows, and normal
// equations of overlapping columns.
TEST(GetSolution, SameSolutionAsThePlainEliminationToTheLastBit)
{
    std::mt19937 gen(31);
    std::uniform_real_distribution<float> any(-100, 100);
    const float few[] = {0, 1, -1, 2, -2, 0.5f, -0.0f};
    std::uniform_int_distribution<int> pick(0, 6);
    RecordingReporter rep;
    int singular = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + trial % 6;
        const int kind = trial / 6 % 4;
        SampleDoc doc;
        doc.fit.npop = static_cast<int16_t>(n);
        float base[7][52] = {};
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c) {
                float v = kind == 0 ? any(gen) : few[pick(gen)];
                if (kind == 2 && pick(gen) < 4) v = 0;
                doc.work.anorm[r][c] = v;
            }
            doc.work.brhs[r] = kind == 0 ? any(gen) : few[pick(gen)];
            for (int i = 1; i <= 51; ++i) base[r][i] = std::exp(-0.01f * (i - 10.0f * r) * (i - 10.0f * r)) + 1e-4f * any(gen);
        }
        if (kind == 3) {
            for (int r = 1; r <= n; ++r) {
                for (int c = 1; c <= n; ++c) {
                    float s = 0;
                    for (int i = 1; i <= 51; ++i) s += base[r][i] * base[c][i];
                    doc.work.anorm[r][c] = s;
                }
            }
        }
        SCOPED_TRACE(::testing::Message() << "system " << trial << ", n " << n);
        const auto want = PlainElimination(doc, n);
        GetSolution(doc, rep);
        ASSERT_EQ(doc.run.ierrls == 0, want.has_value());
        if (!want) {
            ++singular;
            continue;
        }
        for (int r = 1; r <= n; ++r)
            ASSERT_EQ(std::bit_cast<uint32_t>(doc.work.bsol[r][1]), std::bit_cast<uint32_t>((*want)[r])) << r;
    }
    EXPECT_GT(singular, 0);  // the sparse systems reach the singular cases too
}

TEST(GetSolution, SingularMatricesAndOverflow)
{
    SampleDoc doc;
    doc.fit.npop = 2;
    doc.work.anorm[1][1] = 2;  // rank one
    doc.work.anorm[1][2] = 4;
    doc.work.anorm[2][1] = 1;
    doc.work.anorm[2][2] = 2;
    RecordingReporter rep;
    GetSolution(doc, rep);
    EXPECT_EQ(doc.run.ierrls, 1);

    doc.work.anorm = {};  // all zero
    GetSolution(doc, rep);
    EXPECT_EQ(doc.run.ierrls, 1);
    EXPECT_TRUE(rep.boxes.empty());

    // Beyond the single range: reported, and the system counts as unsolved.
    doc.fit.npop = 1;
    doc.work.anorm[1][1] = 1e-30f;
    doc.work.brhs[1] = 1e30f;
    GetSolution(doc, rep);
    EXPECT_EQ(doc.run.ierrls, 1);
    EXPECT_EQ(rep.Texts(), std::vector<std::string>{"GetSolution error:\r\n\r\nOverflow"});
    EXPECT_EQ(rep.boxes[0].icon, MsgIcon::Information);
}

}  // namespace
