/*
 * Checks the cumulative-curve output. LoadCumulative puts a sample's phi classes and cumulative
 * percents on the probability scale. PlotWindowFor then picks the fifteen-phi window of plotted
 * classes, and the later calls take that window along with the data: point labels, curve values on
 * the logarithmic and linear axes, and the probability chart's sets and guide levels. The readout
 * and layout checks work from chart and screen sizes alone, with no loaded data.
 */
#include <gtest/gtest.h>

#include "output/CumulativeCurve.h"

using namespace dunmor;

namespace {

// A sample's class phi and a cumulative curve rising by `rise` percent per class.
CumulativeData Sample(int ndat, float phiorg, float rise = 5)
{
    // Index 0 stays zero and classes run from 1 to ndat, so 52 slots hold the 51 half-phi classes.
    std::array<float, 52> phi{}, cum{};
    for (int i = 1; i <= ndat; ++i) {
        // With 51 classes the steps are half phi from -10, so class 51 is phi 15. Any other count
        // steps by whole phi from -10, so class 11 is phi 0 and class 26 is phi 15.
        phi[i] = ndat == 51 ? -10 + 0.5f * (i - 1) : static_cast<float>(i - 11);
        // Capped at 100: with the default rise of 5, class 21 reaches 5 × 20 = 100 and every later
        // class stays there.
        cum[i] = std::min(100.0f, rise * (i - 1));
    }
    return LoadCumulative(ndat, phi, cum, phiorg);
}

TEST(CumulativeCurve, LoadPutsEveryClassOnTheProbabilityScale)
{
    CumulativeData d = Sample(26, -5);
    EXPECT_EQ(d.ncum, 26);
    EXPECT_EQ(d.phiorg, -5.0f);
    // 0, 5, .. 100 % and then 100 %: the scale positions worked out once with the exact error
    // function (Python's math.erf, the same stepwise search, (z + 3.09) 100 / 6.18); no step
    // lies within 6e-5 of its percent, far beyond the error of the approximation. 50 % lies
    // on the step 0 exactly, where the approximation's Erf(0) of about -3e-8 goes on half a
    // step (0.005): 50.0809.
    const double want[] = {0.01,      23.381877, 29.207120, 33.252427, 36.326861, 39.077670,
                           41.504854, 43.770227, 45.873786, 47.977346, 50.080906, 52.022654,
                           54.126214, 56.229773, 58.495146, 60.922330, 63.673139, 66.747573,
                           70.792880, 76.618123, 99.99,     99.99,     99.99,     99.99,
                           99.99,     99.99};
    for (int i = 1; i <= 26; ++i) EXPECT_NEAR(d.cprob[i], want[i - 1], 1e-4) << i;
    // These are exact comparisons, unlike the loop's tolerance: 0 % and 100 % must land on the
    // scale's bounds themselves.
    EXPECT_EQ(d.cprob[1], 0.01f);   // 0 %
    EXPECT_EQ(d.cprob[26], 99.99f); // 100 %
}

TEST(CumulativeCurve, FifteenPhiWindowOfPlottedClasses)
{
    // first and last are the classes at the window's two ends. labelEvery, prop44Prob and the
    // colour are 2, 2 and 10 for each 51-class case and 1, 1 and 12 for each 26-class case,
    // whatever phiorg is.
    struct Case { int ndat; float phiorg; int first; int last; int labelEvery; int prop44Prob; int color; };
    // Each window spans 15 phi. With 51 classes from phiorg -10 it runs from class 1 (phi -10) to
    // class 31 (phi 5), 30 half steps. With phiorg 0 it runs from class 21 to 51. A phiorg of
    // -4.25 falls between the half-phi classes, so, like 3.5 on whole phi, it starts from class 1.
    const Case cases[] = {
        {51, -10, 1, 31, 2, 2, 10},
        {51, 0, 21, 51, 2, 2, 10},
        {26, -10, 1, 16, 1, 1, 12},
        {26, 0, 11, 26, 1, 1, 12},
        {26, 3.5f, 1, 16, 1, 1, 12},   // no class at phiorg: from class 1
        {51, -4.25f, 1, 31, 2, 2, 10},
    };
    for (const Case& c : cases) {
        CumulativeData d = Sample(c.ndat, c.phiorg);
        PlotWindow w = PlotWindowFor(d);
        EXPECT_EQ(w.first, c.first) << c.ndat << " " << c.phiorg;
        // Passing the point count to ClassOf gives the class at the window's far end.
        EXPECT_EQ(w.ClassOf(w.points), c.last) << c.ndat << " " << c.phiorg;
        EXPECT_EQ(w.labelEvery, c.labelEvery);
        EXPECT_EQ(w.prop44Dat, 1);
        EXPECT_EQ(w.prop44Prob, c.prop44Prob);
        EXPECT_EQ(w.curveColor, c.color);
    }
}

TEST(CumulativeCurve, LabelsOnEveryPointButTheLast)
{
    CumulativeData d = Sample(51, 0);
    PlotWindow w = PlotWindowFor(d);
    EXPECT_EQ(PointLabel(d, w, 1), "0");
    // Points count from the window's first class, 21 (phi 0) here, so point 3 is class 23, phi 1.
    EXPECT_EQ(PointLabel(d, w, 3), "1");
    EXPECT_EQ(PointLabel(d, w, 30), "15");   // phi 14.5 shown as a whole number
    EXPECT_TRUE(HasPointLabel(w, 30));
    EXPECT_FALSE(HasPointLabel(w, 31));
    // The last point, class 51 at phi 15, has no label, so its text is empty.
    EXPECT_EQ(PointLabel(d, w, 31), "");

    CumulativeData f = Sample(26, -10);
    PlotWindow fw = PlotWindowFor(f);
    EXPECT_EQ(PointLabel(f, fw, 1), "-10");
    // In the window from class 1, point 15 is class 15, phi 4. Point 16 (phi 5) is the last point
    // and stays unlabelled.
    EXPECT_EQ(PointLabel(f, fw, 15), "4");
    EXPECT_FALSE(HasPointLabel(fw, 16));
}

TEST(CumulativeCurve, LogarithmicAxisClampsTheEnds)
{
    std::array<float, 52> phi{}, cum{};
    for (int i = 1; i <= 26; ++i) phi[i] = static_cast<float>(i - 11);
    const float values[] = {0, 0.005f, 0.01f, 0.011f, 50, 99.99f, 100, 100.5f};
    for (int i = 0; i < 8; ++i) cum[i + 1] = values[i];
    // Classes 9 on are 100, so the window's other eight points (classes 9 to 16) sit at the top.
    for (int i = 9; i <= 26; ++i) cum[i] = 100;
    CumulativeData d = LoadCumulative(26, phi, cum, -10);
    PlotWindow w = PlotWindowFor(d);

    std::vector<float> logY = CurveValues(d, w, CurveYAxisStyle(false));
    // On the log axis, values below 0.01001 are raised to it and values above 99.999 are lowered
    // to it. 0.011, 50 and 99.99 pass unchanged.
    const float expectedLog[] = {0.01001f, 0.01001f, 0.01001f, 0.011f, 50, 99.99f, 99.999f, 99.999f};
    // One value per point of the window, which covers classes 1 to 16 for phiorg -10.
    ASSERT_EQ(logY.size(), 16u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(logY[i], expectedLog[i]) << i;
    EXPECT_EQ(logY[15], 99.999f);

    std::vector<float> linY = CurveValues(d, w, CurveYAxisStyle(true));
    // The linear axis passes every value through, 0 and 100.5 included.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(linY[i], values[i]) << i;
}

TEST(CumulativeCurve, ProbabilityChartSets)
{
    CumulativeData d = Sample(51, -10);
    PlotWindow w = PlotWindowFor(d);

    ProbPlot stat = ProbPlotFor(d, w, true, true);
    // The set count is one per guide percent plus one for the data: 6 + 1 = 7 here and 14 + 1 = 15
    // below. The data set is always the last set.
    EXPECT_EQ(stat.numSets, 7);
    EXPECT_EQ(stat.dataSet, 7);
    EXPECT_EQ(stat.gridStyle, 3);
    const std::vector<float> statPercents{5, 16, 25, 75, 84, 95};
    EXPECT_EQ(GuidePercents(true, true), statPercents);
    ASSERT_EQ(stat.guideLevels.size(), 6u);
    // The guide lines' positions, worked out as in LoadPutsEveryClassOnTheProbabilityScale.
    const double statLevels[] = {23.381877, 33.899676, 39.077670, 60.922330, 66.100324, 76.618123};
    // The 5, 25, 75 and 95 % levels equal the positions of the classes at those percents in the
    // load check (23.381877, 39.077670, 60.922330, 76.618123).
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(stat.guideLevels[j], statLevels[j], 1e-4) << statPercents[j];

    ProbPlot full = ProbPlotFor(d, w, true, false);
    EXPECT_EQ(full.numSets, 15);
    EXPECT_EQ(full.dataSet, 15);
    const std::vector<float> fullPercents{1, 2, 5, 10, 20, 30, 40, 60, 70, 80, 90, 95, 98, 99};
    EXPECT_EQ(GuidePercents(true, false), fullPercents);

    // With the third argument false, the fourth makes no difference: only the data set remains,
    // with no grid.
    for (bool statistical : {false, true}) {
        ProbPlot none = ProbPlotFor(d, w, false, statistical);
        EXPECT_EQ(none.numSets, 1);
        EXPECT_EQ(none.dataSet, 1);
        EXPECT_EQ(none.gridStyle, 0);
        EXPECT_TRUE(none.guideLevels.empty());
    }

    // The data set holds the loaded scale positions of the window's 31 classes unchanged.
    ASSERT_EQ(stat.dataValues.size(), 31u);
    for (int n = 1; n <= 31; ++n) EXPECT_EQ(stat.dataValues[n - 1], d.cprob[n]);
}

TEST(CumulativeCurve, ReadoutOnTheCurveChart)
{
    // The designed chart size: the plot area runs from x 1365 to 6840 and y 570 to 3630.
    const float W = 7575, H = 4390;
    // The plot area's top-left corner reads phiorg and 100 %.
    Readout top = CurveReadout(1365, 570, W, H, -5, false);
    EXPECT_TRUE(top.crosshair);
    EXPECT_EQ(top.tooltip, "Phi = -5.00; Wt% = 100.000");

    // Half of the 5475 width is 7.5 of the 15 phi from -5, which is phi 2.50. Half of the 3060
    // height is 50 %.
    Readout mid = CurveReadout(1365 + 5475 / 2.0f, 570 + 1530, W, H, -5, false);
    EXPECT_EQ(mid.tooltip, "Phi = 2.50; Wt% = 50.000");
    Readout midLog = CurveReadout(1365 + 5475 / 2.0f, 570 + 1530, W, H, -5, true);
    EXPECT_EQ(midLog.tooltip, "Phi = 2.50; Wt% = 1.000");   // 10^(50/25 - 2)

    struct Out { float X, Y; };
    // 365 is 5475 / 15, the width of one phi, and 3060 is the height of 100 %, so these offsets
    // are in phi and percent.
    const Out outside[] = {
        {1365 - 0.6f * 365, 2100},   // phi = phiorg - 0.6
        {6840 + 0.6f * 365, 2100},   // phi = phiorg + 15.6
        {3000, 570 - 0.03f * 3060},  // 103 %
        {3000, 3630 + 0.03f * 3060}, // -3 %
    };
    // Points 0.6 phi or 3 % past the plot area give neither crosshair nor text. 0.4 phi and 0.9 %
    // past still read, so the margins lie between those distances.
    for (const Out& o : outside) {
        Readout r = CurveReadout(o.X, o.Y, W, H, -5, false);
        EXPECT_FALSE(r.crosshair) << o.X << "," << o.Y;
        EXPECT_EQ(r.tooltip, "");
    }
    // Just inside the margins still reads.
    EXPECT_TRUE(CurveReadout(1365 - 0.4f * 365, 2100, W, H, -5, false).crosshair);
    EXPECT_TRUE(CurveReadout(3000, 3630 + 0.009f * 3060, W, H, -5, false).crosshair);
}

TEST(CumulativeCurve, ReadoutOnTheProbabilityChart)
{
    const float W = 7575, H = 4390;   // plot area x 1500..6840, y 555..3615
    // Left edge at mid height reads phiorg and 50 %.
    EXPECT_EQ(ProbReadout(1500, 555 + 1530, W, H, 0).tooltip, "Phi = 0.00; Wt% = 50.00");
    // Across the width the chart covers 15 phi from phiorg. Its height runs from 0.10 % at the
    // bottom to 99.90 % at the top.
    EXPECT_EQ(ProbReadout(6840, 555, W, H, 0).tooltip, "Phi = 15.00; Wt% = 99.90");
    EXPECT_EQ(ProbReadout(1500, 3615, W, H, 0).tooltip, "Phi = 0.00; Wt% = 0.10");
    Readout far = ProbReadout(0, 0, W, H, 0);   // no range test on this chart
    EXPECT_TRUE(far.crosshair);
    EXPECT_FALSE(far.tooltip.empty());
}

TEST(CumulativeCurve, LayoutAtLoad)
{
    CumulativeLayout l = LayOutCumulative(7575, 4395, {1000, 500, 9000, 7000});
    EXPECT_EQ(l.graphDat.width, 7575);
    EXPECT_EQ(l.graphProb.left, l.graphDat.left);
    EXPECT_EQ(l.graphProb.top, l.graphDat.top);
    // The window is 240 wider than the graph (7815 - 7575) and 375 + 800 taller. The buttons sit
    // at 4575, below the 4395-high graph.
    EXPECT_EQ(l.window.width, 7815);
    EXPECT_EQ(l.window.height, 4395 + 375 + 800);
    EXPECT_EQ(l.cmdClose.left, 6935);
    EXPECT_EQ(l.cmdClose.top, 4575);
    EXPECT_EQ(l.cmdPrint.left, 6115);
    EXPECT_EQ(l.cmdStats.left, 5020);
    EXPECT_EQ(l.cmdStats.top, 4575);
    EXPECT_EQ(l.frame1Top, 4455);
    EXPECT_EQ(l.hscroll1Top, 4635);
    EXPECT_EQ(l.chkGridTop, 4515);
    EXPECT_EQ(l.chkStatsTop, 4815);
    // The window is centred on the main window's 9000 × 7000: the left is 1000 + 1185 / 2 and the
    // top is 500 + 1430 / 2, with 5570 = 4395 + 375 + 800.
    EXPECT_EQ(l.window.left, 1000 + (9000 - 7815) / 2.0f);
    EXPECT_EQ(l.window.top, 500 + (7000 - 5570) / 2.0f);
    // Not kept on the screen: a window larger than the main window goes above and left of it.
    CumulativeLayout big = LayOutCumulative(12000, 9000, {0, 0, 6000, 4000});
    EXPECT_LT(big.window.left, 0);
    EXPECT_LT(big.window.top, 0);
}

}  // namespace
