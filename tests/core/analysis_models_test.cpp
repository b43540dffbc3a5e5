/*
 * Tests the curve computation for one subpopulation (CalcPopCurve and its reporting wrapper
 * CalcPop), the conversion between lognormal sigma and fragmentation gamma (SigmaToGamma,
 * GammaToSigma, SwitchModel), and the shape primitives (ComputeShape, Exp) below them. Each
 * CalcPop test builds a one-subpopulation document with OnePop, runs the curve, and reads column 1
 * of fit.gpop through CurveSum and PeakOf. The CurveShape tests work out the formulas again in the
 * test and compare bit patterns, so any change to the arithmetic or to its order fails them. All
 * population and grid arrays are indexed from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "analysis/Exponential.h"
#include "analysis/ModelShape.h"
#include "analysis/Models.h"
#include "analysis_support.h"
#include "common/AppInfo.h"
#include "common/RunError.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// Adds column k of fit.gpop over grid points 1 to kGridPoints; slot 0 is not read. In the cases
// below the total comes out as 2000 times the fraction, e.g. 1400 for fraction 0.7 and 1000 for
// fraction 0.5.
double CurveSum(const SampleDoc& doc, int k)
{
    double s = 0;
    for (int j = 1; j <= kGridPoints; ++j) s += doc.fit.gpop[j][k];
    return s;
}

// Returns the grid index of the largest value in column k; the strict comparison keeps the first
// point on ties, and an all-zero column gives 1.
int PeakOf(const SampleDoc& doc, int k)
{
    int peak = 1;
    for (int j = 1; j <= kGridPoints; ++j)
        if (doc.fit.gpop[j][k] > doc.fit.gpop[peak][k]) peak = j;
    return peak;
}

// Sets doc.run.ipop to 1 because CalcPopCurve computes only the subpopulation named there (see
// OnlyTheComputedSubpopulationChanges); half picks GridDoc(51) in place of GridDoc(26).
SampleDoc OnePop(int model, float mode, float disp, float frac, bool half = false)
{
    SampleDoc doc = GridDoc(half ? 51 : 26);
    doc.fit.imodel = static_cast<int16_t>(model);
    doc.fit.npop = 1;
    doc.run.ipop = 1;
    doc.fit.pmode[1] = mode;
    doc.fit.pdisp[1] = disp;
    doc.fit.pfrac[1] = frac;
    return doc;
}

// Sigma 0.5 puts the cut at 0.5 x sqrt(20) = 2.2361 phi from the mode: a point there has z =
// ((phi-2)/0.5)^2 just over 20 and is 0, while every point nearer is positive. The lognormal sets
// no mode shift.
TEST(CalcPop, LogNormalIsSymmetricAndCutBeyondSqrt20Sigmas)
{
    SampleDoc doc = OnePop(kModelLogNormal, 2, 0.5f, 0.7f);
    CalcPopCurve(doc);
    EXPECT_NEAR(CurveSum(doc, 1), 1400, 0.01);
    EXPECT_EQ(doc.fit.pshift[1], 0.0f);
    const int centre = PointOf(doc, 2.0);
    ASSERT_FLOAT_EQ(doc.fit.gphi[centre], 2.0f);
    EXPECT_EQ(PeakOf(doc, 1), centre);
    // Compares 60 points on each side of the mode, which needs the mode to fall exactly on a grid
    // point (asserted just above).
    for (int d = 1; d <= 60; ++d)
        EXPECT_NEAR(doc.fit.gpop[centre - d][1], doc.fit.gpop[centre + d][1], 1e-4) << d;
    for (int j = 1; j <= kGridPoints; ++j) {
        double dist = std::fabs(doc.fit.gphi[j] - 2.0);
        if (dist > 2.2361) EXPECT_EQ(doc.fit.gpop[j][1], 0.0f) << doc.fit.gphi[j];
        else EXPECT_GT(doc.fit.gpop[j][1], 0.0f) << doc.fit.gphi[j];
    }
}

TEST(CalcPop, LogNormalSigmaAtOrBelowZeroCollapsesToTheModePoints)
{
    // A sigma of 0 or below is stored as 0.01, which makes the cut 0.01 x sqrt(20) = 0.0447 phi,
    // so only the point at the mode keeps weight and it carries the whole 2000.
    for (float typed : {0.0f, -1.0f}) {
        SampleDoc doc = OnePop(kModelLogNormal, 2, typed, 1);
        CalcPopCurve(doc);
        EXPECT_FLOAT_EQ(doc.fit.pdisp[1], 0.01f);
        const int centre = PointOf(doc, 2.0);
        EXPECT_NEAR(doc.fit.gpop[centre][1], 2000, 0.01);
        EXPECT_EQ(doc.fit.gpop[centre - 1][1], 0.0f);
        EXPECT_EQ(doc.fit.gpop[centre + 1][1], 0.0f);
    }
    // A mode between two points that both lie within 0.0447 phi shares the weight.
    SampleDoc doc = OnePop(kModelLogNormal, 2.02f, 0, 1);
    CalcPopCurve(doc);
    const int at2 = PointOf(doc, 2.0);
    EXPECT_GT(doc.fit.gpop[at2][1], 0.0f);
    EXPECT_GT(doc.fit.gpop[at2 + 1][1], 0.0f);
    EXPECT_NEAR(doc.fit.gpop[at2][1] + doc.fit.gpop[at2 + 1][1], 2000, 0.01);
}

// Read from the cases: a gamma with magnitude below 0.01 (0 included) becomes 0.01, a gamma below
// -0.9999 becomes -0.9999, and -0.01, 0.01 and 7 are kept. Both fragmentation models clamp the
// same way, and the clamped value is written back to pdisp.
TEST(CalcPop, FragmentationGammaClamps)
{
    struct Case {
        float typed, stored;
    };
    const Case cases[] = {{-0.005f, 0.01f}, {0.005f, 0.01f},  {-0.0095f, 0.01f}, {0.0f, 0.01f},
                          {-2.0f, -0.9999f}, {-0.01f, -0.01f}, {0.01f, 0.01f},    {7.0f, 7.0f}};
    for (int model : {kModelDunfra, kModelDunmor})
        for (const Case& c : cases) {
            SampleDoc doc = OnePop(model, 2, c.typed, 1);
            CalcPopCurve(doc);
            EXPECT_FLOAT_EQ(doc.fit.pdisp[1], c.stored) << "model " << model << " gamma " << c.typed;
        }
}

// Mode 2, gamma 1, fraction 0.5: the models differ in their stored mode shift (0.26416 against
// 0.166665), yet both still peak at the grid point of the mode and sum to 1000.
TEST(CalcPop, FragmentationWorkedValues)
{
    struct Case {
        int model;
        double shift, peak, below, above;
    };
    const Case cases[] = {{kModelDunfra, 0.26416, 96.183, 92.893, 93.312},
                          {kModelDunmor, 0.166665, 76.498, -1, -1}};
    for (const Case& c : cases) {
        SampleDoc doc = OnePop(c.model, 2, 1, 0.5f);
        CalcPopCurve(doc);
        EXPECT_NEAR(doc.fit.pshift[1], c.shift, 5e-6);
        const int centre = PointOf(doc, 2.0);
        EXPECT_EQ(PeakOf(doc, 1), centre);
        EXPECT_NEAR(doc.fit.gpop[centre][1], c.peak, 0.0005);
        // A below value of -1 marks a case whose neighbouring points are not checked.
        if (c.below > 0) {
            EXPECT_NEAR(doc.fit.gpop[centre - 1][1], c.below, 0.0005);
            EXPECT_NEAR(doc.fit.gpop[centre + 1][1], c.above, 0.0005);
        }
        EXPECT_NEAR(CurveSum(doc, 1), 1000, 0.01);
    }
}

// On GridDoc(51) the peak lands within 0.026 phi of the mode for every gamma from -0.9 to 4, so
// the stored shift moves the curve's maximum onto the requested mode in both models.
TEST(CalcPop, FragmentationCurvesPeakAtTheMode)
{
    for (int model : {kModelDunfra, kModelDunmor})
        for (float gamma : {-0.9f, -0.5f, 0.01f, 1.0f, 4.0f})
            for (float mode : {-3.0f, 1.5f, 6.25f}) {
                SampleDoc doc = OnePop(model, mode, gamma, 1, true);
                CalcPopCurve(doc);
                EXPECT_NEAR(doc.fit.gphi[PeakOf(doc, 1)], mode, 0.026)
                    << "model " << model << " gamma " << gamma << " mode " << mode;
            }
}

// pbasis[i][k] is the curve at class i's grid point 1 + (i-1) x nstep divided by the fraction, so
// it is the same for fractions 0.3 and 1. Classes 10 and 12 read 24.197 = 39.892 x e^-0.5, so they
// lie one sigma from the mode; classes far off take the floor 1e-10.
TEST(CalcPop, BasisIsTheCurveAtClassCentresPerUnitFraction)
{
    for (float frac : {0.3f, 1.0f}) {
        SampleDoc doc = OnePop(kModelLogNormal, -0.5f, 1, frac);
        CalcPopCurve(doc);
        EXPECT_NEAR(doc.work.pbasis[11][1], 39.892, 0.0005);
        EXPECT_NEAR(doc.work.pbasis[10][1], 24.197, 0.0005);
        EXPECT_NEAR(doc.work.pbasis[12][1], 24.197, 0.0005);
        for (int i = 1; i <= doc.data.ndat; ++i) {
            float g = doc.fit.gpop[1 + (i - 1) * doc.data.nstep][1];
            if (doc.work.pbasis[i][1] > 1e-10f) EXPECT_NEAR(doc.work.pbasis[i][1] * frac, g, 1e-4);
            else EXPECT_LE(g / frac, 1e-10f);
        }
        EXPECT_FLOAT_EQ(doc.work.pbasis[1][1], 1e-10f);  // far from the mode: the floor
    }
}

// Subpopulation 2 is seeded with marker values and an unclamped gamma; none of them may move,
// which shows that the clamp and the shift are applied only to slot ipop.
TEST(CalcPop, OnlyTheComputedSubpopulationChanges)
{
    SampleDoc doc = OnePop(kModelDunfra, 2, 1, 0.5f);
    doc.fit.npop = 2;
    doc.fit.pmode[2] = 5;
    doc.fit.pdisp[2] = -0.005f;
    doc.fit.gpop[100][2] = 7;
    doc.work.pbasis[3][2] = 8;
    CalcPopCurve(doc);
    EXPECT_EQ(doc.fit.gpop[100][2], 7.0f);
    EXPECT_EQ(doc.work.pbasis[3][2], 8.0f);
    EXPECT_EQ(doc.fit.pdisp[2], -0.005f);
    EXPECT_EQ(doc.fit.pshift[2], 0.0f);
}

// On each failure CalcPop returns false, sets run.bCPerr and shows exactly one information box
// with an OK button, whose text is "CalcPop error: " followed by the error's description. Mode 200
// in Dunfra makes the size 2^-(200 + shift) round to 0 in single precision, which gives the
// division by zero; the Dunmor case after the loop shows the other model passing at that mode.
TEST(CalcPop, FailuresAreReportedAndFlagged)
{
    struct Case {
        const char* what;
        int model;
        float mode, disp, frac;
        const char* description;
    };
    const Case cases[] = {
        {"fraction 0", kModelLogNormal, 2, 0.5f, 0, kDivisionByZero},
        {"no model", kModelNone, 2, 0.5f, 1, kDivisionByZero},
        {"unknown model", 4, 2, 0.5f, 1, kDivisionByZero},
        {"mode far off the grid", kModelLogNormal, 100, 0.5f, 1, kDivisionByZero},
        {"power beyond the double range", kModelDunfra, 14, 20, 1, kOverflow},
        {"characteristic size 0", kModelDunfra, 200, 1, 1, kDivisionByZero},
    };
    for (const Case& c : cases) {
        SampleDoc doc = OnePop(c.model, c.mode, c.disp, c.frac);
        RecordingReporter rep;
        EXPECT_FALSE(CalcPop(doc, rep)) << c.what;
        EXPECT_TRUE(doc.run.bCPerr) << c.what;
        ASSERT_EQ(rep.boxes.size(), 1u) << c.what;
        EXPECT_EQ(rep.boxes[0].text, std::string("CalcPop error: ") + c.description) << c.what;
        EXPECT_EQ(rep.boxes[0].title, kProgramTitle);
        EXPECT_EQ(rep.boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(rep.boxes[0].buttons, MsgButtons::OK);
    }
    SampleDoc ok = OnePop(kModelDunmor, 200, 1, 1);  // a size of 0 is taken as 0.0001 mm
    RecordingReporter rep;
    EXPECT_TRUE(CalcPop(ok, rep));
    EXPECT_FALSE(ok.run.bCPerr);
    EXPECT_TRUE(rep.boxes.empty());
}

TEST(ModelConversion, SigmaGammaRoundTripAndClamps)
{
    struct Case {
        float sigma, gamma, back;
    };
    const Case cases[] = {{0.5f, -0.58351f, 0.5f},
                          {1.0f, -0.897970f, 1.0f},
                          {0.1f, 5.0f, 0.13910f},    // below about 0.139: gamma 5
                          {0.01f, 5.0f, 0.13910f},
                          {40.0f, -0.9999f, 31.63015f}};  // above about 31.63: gamma -0.9999
    for (const Case& c : cases) {
        float g = SigmaToGamma(c.sigma);
        EXPECT_NEAR(g, c.gamma, 5e-6) << c.sigma;
        EXPECT_NEAR(GammaToSigma(g), c.back, 5e-5) << c.sigma;
    }
    EXPECT_NEAR(SigmaToGamma(0.139f), 5.0f, 0.05);
    EXPECT_LT(SigmaToGamma(0.14f), 5.0f);
    EXPECT_FLOAT_EQ(SigmaToGamma(31.6f), static_cast<float>(-1 + 0.1 / std::pow(31.6f - 0.01, 2)));
}

// A gamma of exactly -1 and a gamma below -1 fail with different descriptions: division by zero
// for the first, invalid call for the second.
TEST(ModelConversion, GammaOfMinusOneOrBelowHasNoSigma)
{
    try {
        GammaToSigma(-1);
        ADD_FAILURE();
    } catch (const RunError& e) {
        EXPECT_EQ(e.Description(), kDivisionByZero);
    }
    try {
        GammaToSigma(-1.5f);
        ADD_FAILURE();
    } catch (const RunError& e) {
        EXPECT_EQ(e.Description(), kInvalidCall);
    }
}

// Only slots 1 to npop are converted; slot 3 keeps 0.7. Switching between the two fragmentation
// models copies nothing over, and going back to lognormal recovers each sigma within 1e-5. Modes,
// fractions and shifts are never touched.
TEST(ModelConversion, SwitchingConvertsOnlyBetweenSigmaAndGamma)
{
    SampleDoc doc;
    doc.fit.npop = 2;
    // Seven slots, with slot 0 unused.
    doc.fit.pmode = {0, 1, 3, 9, 9, 9, 9};
    doc.fit.pdisp = {0, 0.5f, 1.0f, 0.7f, 0, 0, 0};  // slot 3 lies beyond npop
    doc.fit.pfrac = {0, 0.4f, 0.6f, 0, 0, 0, 0};
    doc.fit.pshift = {0, 0.1f, 0.2f, 0, 0, 0, 0};
    doc.fit.imodel = kModelLogNormal;

    SwitchModel(doc, kModelLogNormal);  // the model in force: nothing changes
    EXPECT_FLOAT_EQ(doc.fit.pdisp[1], 0.5f);

    SwitchModel(doc, kModelDunfra);
    EXPECT_EQ(doc.fit.imodel, kModelDunfra);
    EXPECT_NEAR(doc.fit.pdisp[1], -0.58351f, 5e-6);
    EXPECT_NEAR(doc.fit.pdisp[2], -0.89797f, 5e-6);
    EXPECT_FLOAT_EQ(doc.fit.pdisp[3], 0.7f);

    const auto gammas = doc.fit.pdisp;
    SwitchModel(doc, kModelDunmor);  // both fragmentation models use gamma
    EXPECT_EQ(doc.fit.imodel, kModelDunmor);
    EXPECT_EQ(doc.fit.pdisp, gammas);

    SwitchModel(doc, kModelLogNormal);
    EXPECT_EQ(doc.fit.imodel, kModelLogNormal);
    EXPECT_NEAR(doc.fit.pdisp[1], 0.5f, 1e-5);
    EXPECT_NEAR(doc.fit.pdisp[2], 1.0f, 1e-5);
    EXPECT_EQ(doc.fit.pmode[1], 1.0f);
    EXPECT_EQ(doc.fit.pfrac[2], 0.6f);
    EXPECT_EQ(doc.fit.pshift[1], 0.1f);

    // With no model in force the dispersions are taken as they stand, and only imodel is set.
    doc.fit.imodel = kModelNone;  // no model: nothing to convert
    SwitchModel(doc, kModelDunfra);
    EXPECT_NEAR(doc.fit.pdisp[1], 0.5f, 1e-5);
    EXPECT_EQ(doc.fit.imodel, kModelDunfra);
}

// Slot 1 converts, but slot 2's gamma of -1.2 throws; the whole array is still left as it was. The
// conversion therefore has to finish for every slot before anything is written to the document.
TEST(ModelConversion, FailedSwitchLeavesTheSampleAsItWas)
{
    SampleDoc doc;
    doc.fit.npop = 3;
    doc.fit.pdisp = {0, 0.5f, -1.2f, 1.0f, 0, 0, 0};  // the second gamma has no sigma
    doc.fit.imodel = kModelDunmor;
    const auto before = doc.fit.pdisp;
    EXPECT_THROW(SwitchModel(doc, kModelLogNormal), RunError);
    EXPECT_EQ(doc.fit.pdisp, before);
    EXPECT_EQ(doc.fit.imodel, kModelDunmor);
}

// The lognormal shape against its formula worked out point by point, in order, to the last
// bit: every value (the points beyond sqrt(20) sigmas exactly 0), the range of points that are
// not 0, the peak and the sum; narrow and wide curves, and curves running off either end of
// the grid; and a failure where a value is not a number.
TEST(CurveShape, LogNormalShapeIsItsFormulaPointByPoint)
{
    const SampleDoc doc = GridDoc(51);
    const auto& gphi = doc.fit.gphi;
    // The exponent is scaled by ln 2.718 and not by 1, so the reference reproduces the shape's own
    // base exactly; a = 15.05/(sigma sqrt(2 pi)) is its height.
    const double lnBase = std::log(2.718);
    const std::pair<float, float> cases[] = {
        {1.5f, 0.6f}, {1.5f, 0.01f}, {-9.3f, 0.4f}, {gphi[1], 1.1f}, {gphi[kGridPoints], 2.5f},
        {3.0f, 7.0f}, {0.0123f, 0.0371f}, {-40.0f, 0.5f}, {4.987f, 0.333f},
    };
    for (auto [mode, sigma] : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << mode << ", sigma " << sigma);
        CurveShape shape;
        // The lognormal needs no log sizes (nullptr) and no shift (0).
        ComputeShape(kModelLogNormal, mode, sigma, 0, gphi, nullptr, true, shape);
        const double a = 15.05 / (sigma * std::sqrt(6.28318530717958));
        // lo = 0 and hi = -1 start out as an empty range; hi < lo at the end means no point is
        // nonzero, and the shape must then report an empty range as well.
        int lo = 0, hi = -1;
        float peak = 0;
        double sum = 0;
        for (int j = 1; j <= kGridPoints; ++j) {
            const float r = (gphi[j] - mode) / sigma;
            const float z = r * r;
            const float want = z > 20 ? 0.0f : static_cast<float>(a * std::exp(-0.5 * z * lnBase));
            if (want != 0) {
                if (hi < lo) lo = j;
                hi = j;
            }
            peak = std::max(peak, want);
            sum += want;
            // Only points inside the shape's reported range are compared; outside it the reference
            // is exactly 0.
            if (j >= shape.lo && j <= shape.hi) {
                ASSERT_EQ(std::bit_cast<uint32_t>(shape.f[j]), std::bit_cast<uint32_t>(want)) << j;
            }
        }
        if (hi < lo) {
            EXPECT_LT(shape.hi, shape.lo);
            continue;
        }
        EXPECT_EQ(shape.lo, lo);
        EXPECT_EQ(shape.hi, hi);
        EXPECT_EQ(shape.peak, peak);
        EXPECT_EQ(shape.sum, sum);
    }
    // A grid point that is not a number inside the curve fails, as its conversion does.
    auto broken = gphi;
    // Point 200 is the mode, so the NaN lies inside the curve.
    broken[200] = std::nanf("");
    CurveShape shape;
    EXPECT_THROW(ComputeShape(kModelLogNormal, gphi[200], 0.5f, 0, broken, nullptr, true, shape), RunError);
}

// The curves' exp gives the library's exp to the last bit over the whole range and at its
// edges, and on the C library this program ships with it skips the errno wrapper.
TEST(CurveShape, ExpIsTheLibrarysExp)
{
    // Calling through a volatile function pointer stops the compiler from folding or replacing
    // std::exp, so each comparison is made against the library call at run time.
    double (*volatile library)(double) = [](double x) { return std::exp(x); };
    for (int i = 0; i <= 40000; ++i) {
        // 40001 points from -760 to 720 in steps of 0.037; the i x 1e-9 term keeps the arguments
        // off round values.
        const double x = -760.0 + i * (1480.0 / 40000) + i * 1e-9;
        ASSERT_EQ(std::bit_cast<uint64_t>(Exp(x)), std::bit_cast<uint64_t>(library(x))) << x;
    }
    // The edges: zero of both signs, the smallest denormal, the arguments either side of where a
    // double result overflows and where it underflows to 0, and the infinities.
    for (const double x : {0.0, -0.0, 5e-324, -70.0, 709.782712893384, 709.7827128933841, -745.1332191019411,
                           -745.1332191019412, double{INFINITY}, -double{INFINITY}})
        EXPECT_EQ(std::bit_cast<uint64_t>(Exp(x)), std::bit_cast<uint64_t>(library(x))) << x;
    EXPECT_TRUE(std::isnan(Exp(NAN)));
#if defined(__GLIBC__)
    // Checked only on glibc.
    EXPECT_TRUE(ExpUnwrapped());
#endif
}

// The fragmentation shapes against their formula worked out point by point, in order, to the
// last bit: E = lead ln v - v^(g+1) / (g+1) clamped to +-70, f = e^E rounded to single (the
// floor e^-70 too), ln v = -3 phi ln 2 - ln d^3; the sum in ascending order and the peak. Both
// models, dispersions from the clamp to 1, modes that put the curve at the coarse end, inside
// and at the fine end (the floor's tails long or short on either side), and beyond either end
// (every point on the floor).
TEST(CurveShape, FragmentationShapesAreTheirFormulaPointByPoint)
{
    const SampleDoc doc = GridDoc(51);
    const auto& gphi = doc.fit.gphi;
    std::array<double, 522> logSizes;
    GridLogSizes(gphi, logSizes);
    for (int model : {kModelDunfra, kModelDunmor}) {
        for (float gamma : {-0.9999f, -0.5f, 0.01f, 0.3f, 1.0f}) {
            for (float mode : {-40.0f, -9.0f, -2.0f, 2.2f, 6.5f, 14.0f, 40.0f}) {
                SCOPED_TRACE(::testing::Message() << "model " << model << ", gamma " << gamma << ", mode " << mode);
                // Dispersion and shift come from the library functions; only the shape is worked
                // out again here.
                const float g = ClampedDispersion(model, gamma);
                const float shift = ModeShift(model, g);
                CurveShape shape;
                ComputeShape(model, mode, g, shift, gphi, &logSizes, true, shape);
                const bool transport = model == kModelDunmor;
                const double g1 = static_cast<double>(g) + 1;
                // The size d is computed in double and rounded to float before it is cubed, as the
                // shape does; for Dunmor a size that rounds to 0 is replaced by 0.0001.
                float d = static_cast<float>(std::pow(2.0, -(static_cast<double>(mode) + shift)));
                if (transport && d == 0) d = 0.0001f;
                const double lnD3 = std::log(static_cast<double>(d) * d * d);
                const double lead = transport ? 2.0 : g + 2.0;
                double sum = 0;
                float peak = 0;
                for (int j = 1; j <= kGridPoints; ++j) {
                    const double lnV = logSizes[j] - lnD3;
                    const double e = std::clamp(lead * lnV - std::exp(g1 * lnV) / g1, -70.0, 70.0);
                    const float want = static_cast<float>(std::exp(e));
                    ASSERT_EQ(std::bit_cast<uint32_t>(shape.f[j]), std::bit_cast<uint32_t>(want)) << j;
                    sum += want;
                    peak = std::max(peak, want);
                }
                // Both sums are added in ascending j from the same rounded singles, so they must
                // match exactly.
                EXPECT_EQ(shape.sum, sum);
                EXPECT_EQ(shape.peak, peak);
            }
        }
    }
}

}  // namespace
