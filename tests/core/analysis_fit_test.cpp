#include <gtest/gtest.h>

#include <cmath>

#include "analysis/Calculate.h"
#include "analysis/Fit.h"
#include "analysis/Models.h"
#include "analysis_support.h"
#include "common/AppInfo.h"
#include "common/RunError.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// The description a call throws, or "(none)".
template <typename F>
std::string Thrown(F&& f)
{
    try {
        f();
    } catch (const RunError& e) {
        return e.Description();
    }
    return "(none)";
}

void SetStatsTo(SampleDoc& doc, float v)
{
    doc.fit.md = doc.fit.sigphi = doc.fit.skg = doc.fit.mz = doc.fit.qdphi = doc.fit.sigi = doc.fit.skqphi =
        doc.fit.ski = doc.fit.kg = v;
}

TEST(Fit, OneClassWorkedExample)
{
    SampleDoc doc = GridDoc(26);
    doc.data.wt[11] = 100;
    doc.data.wtot = 100;
    RecordingReporter rep;
    CalculateCore(doc, rep);
    const FitResult r = FitCore(doc, rep);
    ASSERT_EQ(r.status, FitStatus::Ok);
    EXPECT_TRUE(rep.boxes.empty());

    EXPECT_NEAR(r.stats.weight, 2000, 0.01);
    EXPECT_NEAR(r.stats.mean, -0.50, 0.005);
    EXPECT_NEAR(r.stats.sd, 0.39, 0.005);
    const Percentiles& p = r.stats.percentiles;
    const float got[7] = {p.p5, p.p16, p.p25, p.p50, p.p75, p.p84, p.p95};
    const float want[7] = {-1.20f, -0.95f, -0.85f, -0.55f, -0.25f, -0.15f, 0.10f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "percentile " << i;

    EXPECT_NEAR(doc.fit.md, -0.55, 1e-5);
    EXPECT_NEAR(doc.fit.sigphi, 0.40, 1e-5);
    EXPECT_NEAR(doc.fit.skg, 0, 1e-5);
    EXPECT_NEAR(doc.fit.mz, -0.55, 1e-5);
    EXPECT_NEAR(doc.fit.qdphi, 0.30, 1e-5);
    EXPECT_NEAR(doc.fit.sigi, 0.397, 0.0005);
    EXPECT_NEAR(doc.fit.skqphi, 0, 1e-5);
    EXPECT_NEAR(doc.fit.ski, 0, 1e-5);
    EXPECT_NEAR(doc.fit.kg, 0.888, 0.0005);

    const FitLabels l = FitLabelCaptions(doc, r.stats);
    EXPECT_EQ(l.labC, "Truncated Coarse Tail   =  0.00 Wt%");
    EXPECT_EQ(l.labF, "Truncated Fine Tail       =   0.00 Wt%");
    EXPECT_EQ(l.labP, "Analyzed Range = -10.00 to 15.00 phi");
    EXPECT_EQ(l.labR, "Res. = 100.00%---Sq. Res. = 345.02");
    EXPECT_EQ(l.labG, "Mean Diam. = -0.50---St. Dev. = 0.39");
}

TEST(Fit, LabelsBeforeTheFirstFit)
{
    const FitLabels l = InitialFitLabels();
    EXPECT_EQ(l.labC, "Truncated Coarse");
    EXPECT_EQ(l.labF, "Truncated Fine");
    EXPECT_EQ(l.labP, "Analyzed Pop");
    EXPECT_EQ(l.labR, "Residual");
    EXPECT_EQ(l.labG, "Gaussian Stats");
}

TEST(Fit, SortMovesModeDispersionAndFractionOnly)
{
    SampleDoc doc;
    doc.fit.npop = 3;
    doc.fit.pmode = {0, 3, 1, 2, 0, 0, 0};
    doc.fit.pdisp = {0, 0.3f, 0.1f, 0.2f, 0, 0, 0};
    doc.fit.pfrac = {0, 0.2f, 0.5f, 0.3f, 0, 0, 0};
    doc.fit.pfix = {0, 0.4f, 0, 0, 0, 0, 0};
    doc.fit.pshift = {0, 7, 8, 9, 0, 0, 0};
    SortByMode(doc);
    EXPECT_EQ(doc.fit.pmode, (std::array<float, 7>{0, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(doc.fit.pdisp, (std::array<float, 7>{0, 0.1f, 0.2f, 0.3f, 0, 0, 0}));
    EXPECT_EQ(doc.fit.pfrac, (std::array<float, 7>{0, 0.5f, 0.3f, 0.2f, 0, 0, 0}));
    EXPECT_EQ(doc.fit.pfix, (std::array<float, 7>{0, 0.4f, 0, 0, 0, 0, 0}));
    EXPECT_EQ(doc.fit.pshift, (std::array<float, 7>{0, 7, 8, 9, 0, 0, 0}));

    // Every order of six modes comes out ascending.
    std::array<float, 6> modes = {6, 5, 4, 3, 2, 1};
    do {
        SampleDoc six;
        six.fit.npop = 6;
        for (int k = 1; k <= 6; ++k) {
            six.fit.pmode[k] = modes[k - 1];
            six.fit.pdisp[k] = 10 * modes[k - 1];
        }
        SortByMode(six);
        for (int k = 1; k <= 6; ++k) {
            ASSERT_EQ(six.fit.pmode[k], static_cast<float>(k));
            ASSERT_EQ(six.fit.pdisp[k], 10.0f * k);
        }
    } while (std::prev_permutation(modes.begin(), modes.end()));
}

TEST(Fit, FixedFractionStaysWithItsPosition)
{
    SampleDoc doc = GridDoc(26);
    doc.fit.imodel = kModelLogNormal;
    doc.fit.npop = 3;
    doc.fit.pmode = {0, 3, -2, 0.5f, 0, 0, 0};
    doc.fit.pdisp = {0, 0.6f, 0.8f, 0.7f, 0, 0, 0};
    doc.fit.pfrac = {0, 0.2f, 0.5f, 0.3f, 0, 0, 0};
    doc.fit.pfix[1] = 0.25f;
    // Data: the three curves mixed 0.2 (mode 3), 0.5 (mode -2), 0.3 (mode 0.5).
    for (doc.run.ipop = 1; doc.run.ipop <= 3; ++doc.run.ipop) CalcPopCurve(doc);
    for (int i = 1; i <= doc.data.ndat; ++i)
        doc.data.wt[i] = 0.2f * doc.work.pbasis[i][1] + 0.5f * doc.work.pbasis[i][2] + 0.3f * doc.work.pbasis[i][3];
    doc.data.wtot = 100;
    Spline(doc);
    RecordingReporter rep;
    ASSERT_EQ(FitCore(doc, rep).status, FitStatus::Ok);
    EXPECT_EQ(doc.fit.pmode, (std::array<float, 7>{0, -2, 0.5f, 3, 0, 0, 0}));
    EXPECT_EQ(doc.fit.pdisp, (std::array<float, 7>{0, 0.8f, 0.7f, 0.6f, 0, 0, 0}));
    EXPECT_FLOAT_EQ(doc.fit.pfrac[1], 0.25f);  // the fixed value now belongs to mode -2
    EXPECT_NEAR(doc.fit.pfrac[2], 0.3, 1e-3);
    EXPECT_NEAR(doc.fit.pfrac[3], 0.2, 1e-3);
    EXPECT_EQ(doc.run.ipop, 4);
}

TEST(Truncation, LimitClamps)
{
    struct Case {
        float coarse, fine, wantCoarse, wantFine;
    };
    const Case cases[] = {{5, 4, 3, 4},     {-20, 30, -10, 15}, {0, -12, -13, -12},
                          {-2, 3, -2, 3},   {2, 2.5f, 1.5f, 2.5f}, {14.5f, 20, 14, 15},
                          {0, 0, -1, 0}};
    for (const Case& c : cases) {
        TruncationLimits t = ClampTruncation(c.coarse, c.fine);
        EXPECT_EQ(t.coarse, c.wantCoarse) << c.coarse << " " << c.fine;
        EXPECT_EQ(t.fine, c.wantFine) << c.coarse << " " << c.fine;
    }
}

TEST(Truncation, TheThreeRulesAtTheLimits)
{
    // A flat data curve of 1 everywhere, no subpopulation: each sum counts grid points. Full
    // phi: -10.5 .. 15.5, tails divided by 20, residuals by nstep 20. Half phi: -10.25 ..
    // 15.75, tails divided by 10, residuals by nstep 10.
    struct Case {
        int ndat;
        double coarse, fine;       // tails of -10 .. 15: 10 and 10, or 5 and 15 points
        double absres, sqres;      // -10.0 .. 15.0 with the limits: 501 points
        double coarse2, fine2;     // tails of -2 .. 3: 170 and 250, or 165 and 255 points
    };
    const Case cases[] = {
        {26, 10 / 20.0, 10 / 20.0, 501 / 20.0, 501 / 400.0, 170 / 20.0, 250 / 20.0},
        {51, 5 / 10.0, 15 / 10.0, 501 / 10.0, 501 / 100.0, 165 / 10.0, 255 / 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ndat);
        SampleDoc doc = GridDoc(c.ndat);
        doc.fit.gwt.fill(1);
        doc.fit.gwt[0] = 0;
        Truncate(doc, -10, 15);
        EXPECT_NEAR(doc.fit.wtcoarse, c.coarse, 1e-5);
        EXPECT_NEAR(doc.fit.wtfine, c.fine, 1e-5);
        RecordingReporter rep;
        const FitResult r = FitCore(doc, rep);
        ASSERT_EQ(r.status, FitStatus::Ok);
        // Statistics strictly inside: -9.95 .. 14.95, 499 points.
        EXPECT_FLOAT_EQ(r.stats.weight, 499);
        EXPECT_NEAR(r.stats.mean, 2.5, 1e-4);
        EXPECT_NEAR(doc.fit.absres, c.absres, 1e-3);
        EXPECT_NEAR(doc.fit.sqres, c.sqres, 1e-4);

        Truncate(doc, -2, 3);
        EXPECT_NEAR(doc.fit.wtcoarse, c.coarse2, 1e-3);
        EXPECT_NEAR(doc.fit.wtfine, c.fine2, 1e-3);
    }
}

TEST(Truncation, TailsAreComputedOnlyByTheTruncation)
{
    SampleDoc doc = OneClassSample();
    Truncate(doc, -1, 0);
    const float coarse = doc.fit.wtcoarse, fine = doc.fit.wtfine;
    // The one-class curve written out: 50 t + 200 t^2 - 150 t^3 from phi -1.5 to -0.5 (t = 0 .. 1
    // in 20 grid steps), mirrored down to 0.5, 0 elsewhere, scaled to a sum of 2000 (its sum is
    // 2166.25). Below -1 and above 0 it holds 10.018754 % each, worked out once (Python).
    EXPECT_NEAR(coarse, 10.018754, 1e-4);
    EXPECT_NEAR(fine, 10.018754, 1e-4);

    // A new analysis of other data keeps the old tails.
    for (int i = 1; i <= doc.data.ndat; ++i) doc.data.wt[i] = i >= 12 && i <= 16 ? 20.0f : 0;
    doc.data.wtot = 100;
    RecordingReporter rep;
    CalculateCore(doc, rep);
    FitResult r = FitCore(doc, rep);
    ASSERT_EQ(r.status, FitStatus::Ok);
    EXPECT_EQ(doc.fit.wtcoarse, coarse);
    EXPECT_EQ(doc.fit.wtfine, fine);

    // Limits set by reading a file leave the tails at 0 until confirmed.
    SampleDoc read = OneClassSample();
    read.fit.trcoarse = -1;
    read.fit.trfine = 0.5f;
    r = FitCore(read, rep);
    ASSERT_EQ(r.status, FitStatus::Ok);
    EXPECT_EQ(FitLabelCaptions(read, r.stats).labC, "Truncated Coarse Tail   =  0.00 Wt%");
    EXPECT_EQ(FitLabelCaptions(read, r.stats).labP, "Analyzed Range = -1.00 to 0.50 phi");
}

TEST(FitStatistics, PercentileThatNoPointReachesIsZero)
{
    // The range starts at the peak: its first point already holds more than 5 % of W.
    SampleDoc doc = OneClassSample();
    doc.fit.trcoarse = -0.5f;
    const RangeStatistics st = FitStatistics(doc);
    EXPECT_GT(doc.fit.gwt[PointOf(doc, -0.45)] / st.weight, 0.05);
    EXPECT_EQ(st.percentiles.p5, 0.0f);
    EXPECT_GT(st.percentiles.p16, -0.5f);
    EXPECT_NE(st.percentiles.p16, 0.0f);
}

TEST(FitStatistics, PercentileOnALevelReachedExactly)
{
    // Four equal points: the running fraction is 0.25, 0.5, 0.75 and 1 at them.
    SampleDoc doc = GridDoc(26);
    const int first = PointOf(doc, 2.0);
    for (int k = 0; k < 4; ++k) doc.fit.gwt[first + k] = 10;
    const RangeStatistics st = FitStatistics(doc);
    EXPECT_EQ(st.percentiles.p5, doc.fit.gphi[first - 1]);
    EXPECT_EQ(st.percentiles.p16, doc.fit.gphi[first - 1]);
    EXPECT_EQ(st.percentiles.p25, doc.fit.gphi[first]);
    EXPECT_EQ(st.percentiles.p50, doc.fit.gphi[first + 1]);
    EXPECT_EQ(st.percentiles.p75, doc.fit.gphi[first + 2]);
    EXPECT_EQ(st.percentiles.p84, doc.fit.gphi[first + 2]);
    EXPECT_EQ(st.percentiles.p95, doc.fit.gphi[first + 2]);
}

TEST(FitStatistics, StandardDeviationDividesByWTimesWMinusOne)
{
    // Weight 1 at phi 1 and at phi 3: W = 2, the mean 2 and the deviation sqrt((2 * 10 - 16) / 2).
    SampleDoc doc = GridDoc(26);
    doc.fit.gwt[PointOf(doc, 1.0)] = 1;
    doc.fit.gwt[PointOf(doc, 3.0)] = 1;
    const RangeStatistics st = FitStatistics(doc);
    EXPECT_EQ(st.weight, 2.0f);
    EXPECT_NEAR(st.mean, 2.0, 1e-5);
    EXPECT_NEAR(st.sd, std::sqrt(2.0), 1e-5);
}

TEST(FitStatistics, FailuresKeepTheLaterMeasures)
{
    struct Case {
        const char* what;
        float value;  // weight at one grid point (phi 2), all others 0
        const char* description;
        float stored;  // md and sigphi after the failure
    };
    const Case cases[] = {
        {"no weight in the range", 0, kDivisionByZero, 9},
        {"W equal to 1", 1, kDivisionByZero, 9},
        // One point holds everything: every percentile is the point before it (running
        // fraction 0), so md and sigphi are stored and SkG has no divisor.
        {"phi84 equal to phi16", 30, kDivisionByZero, 1.95f},
    };
    for (const Case& c : cases) {
        SampleDoc doc = GridDoc(26);
        doc.fit.gwt[PointOf(doc, 2.0)] = c.value;
        SetStatsTo(doc, 9);
        EXPECT_EQ(Thrown([&] { FitStatistics(doc); }), c.description) << c.what;
        EXPECT_FLOAT_EQ(doc.fit.md, c.stored) << c.what;
        EXPECT_FLOAT_EQ(doc.fit.sigphi, c.stored == 9 ? 9.0f : 0.0f) << c.what;
        EXPECT_EQ(doc.fit.skg, 9.0f) << c.what;
        EXPECT_EQ(doc.fit.kg, 9.0f) << c.what;
    }
}

TEST(Fit, FailurePaths)
{
    // A statistics failure ends Fit: the caller reports "Fit error:" with the description.
    SampleDoc empty = OneClassSample();
    empty.fit.trcoarse = 5;
    empty.fit.trfine = 10;
    RecordingReporter rep;
    EXPECT_EQ(Thrown([&] { FitCore(empty, rep); }), kDivisionByZero);
    EXPECT_TRUE(rep.boxes.empty());

    // A failed curve: CalcPop's own message, then an empty description; nothing after it.
    SampleDoc noModel = OneClassSample();
    noModel.fit.npop = 2;
    noModel.fit.imodel = kModelNone;
    noModel.fit.pfrac = {0, 1, 1, 0, 0, 0, 0};
    noModel.fit.absres = 42;
    EXPECT_EQ(Thrown([&] { FitCore(noModel, rep); }), "");
    EXPECT_EQ(rep.Texts(), std::vector<std::string>{"CalcPop error: Division by zero"});
    EXPECT_FALSE(noModel.run.bCPerr);
    EXPECT_EQ(noModel.run.ipop, 1);
    EXPECT_EQ(noModel.fit.absres, 42.0f);

    // A singular system: the message, ierrls reset, the statistics untouched.
    SampleDoc twins = OneClassSample();
    twins.fit.imodel = kModelLogNormal;
    twins.fit.npop = 2;
    twins.fit.pmode = {0, -0.5f, -0.5f, 0, 0, 0, 0};
    twins.fit.pdisp = {0, 0.4f, 0.4f, 0, 0, 0, 0};
    twins.fit.pfrac = {0, 1, 1, 0, 0, 0, 0};
    SetStatsTo(twins, 9);
    rep.boxes.clear();
    EXPECT_EQ(FitCore(twins, rep).status, FitStatus::Singular);
    ASSERT_EQ(rep.boxes.size(), 1u);
    EXPECT_EQ(rep.boxes[0].text, "Matrix singularity problem");
    EXPECT_EQ(rep.boxes[0].title, kProgramTitle);
    EXPECT_EQ(rep.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(rep.boxes[0].buttons, MsgButtons::OK);
    EXPECT_EQ(twins.run.ierrls, 0);
    EXPECT_EQ(twins.fit.md, 9.0f);
}

TEST(Calculate, WeightsBecomePercentagesWithTheirTotals)
{
    SampleDoc doc = GridDoc(26);
    doc.data.wt[10] = 10;
    doc.data.wt[11] = 30;
    doc.data.wt[12] = 10;
    doc.data.wtot = 50;  // the user declined to normalise
    doc.fit.npop = 2;
    doc.fit.pfrac = {0, 0.3f, 0.4f, 0.5f, 0, 0, 0};
    RecordingReporter rep;
    CalculateCore(doc, rep);
    EXPECT_FLOAT_EQ(doc.data.wt[10], 20);
    EXPECT_FLOAT_EQ(doc.data.wt[11], 60);
    EXPECT_FLOAT_EQ(doc.data.wtot, 100);
    EXPECT_FLOAT_EQ(doc.data.cumwt[9], 0);
    EXPECT_FLOAT_EQ(doc.data.cumwt[11], 80);
    EXPECT_FLOAT_EQ(doc.data.cumwt[26], 100);
    EXPECT_EQ(doc.fit.pfrac, (std::array<float, 7>{0, 1, 1, 0.5f, 0, 0, 0}));
    EXPECT_EQ(doc.show.bshowdat, 1);
    // The curve is interpolated from the percentages: 20 and 60 at the class centres, scaled.
    EXPECT_NEAR(doc.fit.gwt[PointOf(doc, -0.5)] / doc.fit.gwt[PointOf(doc, -1.5)], 3.0, 1e-5);
    EXPECT_TRUE(rep.boxes.empty());

    // Fractions read from a file stay as read.
    SampleDoc read = OneClassSample();
    read.fit.npop = 1;
    read.fit.pfrac[1] = 0.35f;
    read.fit.bskipls = 1;
    CalculateCore(read, rep);
    EXPECT_EQ(read.fit.pfrac[1], 0.35f);
    EXPECT_EQ(read.fit.bskipls, 1);  // the fit's least squares clears it
}

TEST(Calculate, FailuresOfItsSteps)
{
    SampleDoc none = GridDoc(26);
    none.data.wt[11] = 5;  // a total of 0: nothing changes
    RecordingReporter rep;
    EXPECT_EQ(Thrown([&] { CalculateCore(none, rep); }), kDivisionByZero);
    EXPECT_EQ(none.data.wt[11], 5.0f);
    EXPECT_EQ(none.show.bshowdat, 0);

    // Weights cleared while the total stayed: the curve cannot be scaled; the analysis goes on.
    SampleDoc cleared = GridDoc(26);
    cleared.data.wtot = 40;
    CalculateCore(cleared, rep);
    EXPECT_EQ(rep.Texts(), std::vector<std::string>{"Spline error:\r\n\r\nDivision by zero"});
    EXPECT_EQ(rep.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(cleared.show.bshowdat, 1);
    EXPECT_EQ(Thrown([&] { FitCore(cleared, rep); }), kDivisionByZero);
}

}  // namespace
