#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AnalysisGraph.h"
#include "analysis_support.h"

using namespace dunmor;
using namespace dunmor::testing;

namespace {

// A full-phi grid with distinct values on every curve: gwt = j, gpop(j, k) = 1000 k + j,
// gcomp = 10000 + j, gsub = -j.
SampleDoc CurvesDoc()
{
    SampleDoc doc = GridDoc(26);
    doc.fit.npop = 6;
    for (int j = 1; j <= kGridPoints; ++j) {
        doc.fit.gwt[j] = static_cast<float>(j);
        for (int k = 1; k <= 6; ++k) doc.fit.gpop[j][k] = 1000.0f * k + j;
        doc.fit.gcomp[j] = 10000.0f + j;
        doc.fit.gsub[j] = -static_cast<float>(j);
    }
    return doc;
}

TEST(AnalysisAxes, TopInTensUpTo100)
{
    const std::pair<float, float> cases[] = {
        {0, 10}, {10, 10}, {10.01f, 20}, {20, 20}, {55, 60}, {90, 90}, {90.5f, 100}, {150, 100}};
    for (const auto& [largest, top] : cases) {
        SampleDoc doc = GridDoc(26);
        doc.fit.gwt[100] = largest;
        EXPECT_EQ(Axes(doc).yAxisMax, top) << largest;
    }
}

TEST(AnalysisAxes, WhichCurvesCount)
{
    SampleDoc doc = GridDoc(26);
    doc.fit.npop = 2;
    doc.fit.gpop[521][2] = 35;   // hidden curves and points outside the plotted window count
    EXPECT_EQ(Axes(doc).yAxisMax, 40);
    doc.fit.gpop[3][3] = 75;     // subpopulation 3 does not exist
    EXPECT_EQ(Axes(doc).yAxisMax, 40);
    doc.fit.gcomp[7] = 41;
    EXPECT_EQ(Axes(doc).yAxisMax, 50);
    doc.fit.gsub[9] = 95;        // the subtraction curve only lowers the bottom
    EXPECT_EQ(Axes(doc).yAxisMax, 50);
    EXPECT_EQ(Axes(doc).yAxisMin, 0);
    doc.fit.gsub[10] = -3.2f;
    EXPECT_EQ(Axes(doc).yAxisMin, -3.2f);  // not rounded
}

TEST(AnalysisPlot, StartIndex)
{
    SampleDoc full = GridDoc(26);   // gphi(1) = -10.5
    full.show.phiorg = -10;
    EXPECT_EQ(PlotStart(full), 11);
    full.show.phiorg = -3;
    EXPECT_EQ(PlotStart(full), 151);
    full.show.phiorg = 0;                   // index 211, beyond 200
    EXPECT_EQ(PlotStart(full), 200);
    EXPECT_NEAR(full.fit.gphi[200], -0.55, 1e-5);

    SampleDoc half = GridDoc(51);    // gphi(1) = -10.25
    half.show.phiorg = 0;                   // index 206
    EXPECT_EQ(PlotStart(half), 200);
    EXPECT_NEAR(half.fit.gphi[200], -0.30, 1e-5);

    // No point exactly at phiorg.
    SampleDoc shifted = GridDoc(26);
    for (int j = 1; j <= kGridPoints; ++j) shifted.fit.gphi[j] += 0.01f;
    shifted.show.phiorg = -10;
    EXPECT_EQ(PlotStart(shifted), 200);
}

TEST(AnalysisPlot, NothingShownGivesTheLabelSetOnly)
{
    SampleDoc doc = CurvesDoc();
    doc.show.phiorg = -10;
    const PlotDescription p = PlotSpline(doc, "Beach", "S1");
    EXPECT_FALSE(p.bars);
    EXPECT_EQ(p.axis, ValueAxis::Arithmetic);
    EXPECT_EQ(p.title, "Beach: S1");
    EXPECT_EQ(p.markerEvery, 10);
    EXPECT_EQ(p.labelEvery, 20);
    EXPECT_EQ(p.area, PlotAreaRule::Analysis);
    EXPECT_EQ(p.grid, GridLines::None);
    EXPECT_EQ(p.Points(), 321);
    ASSERT_EQ(p.sets.size(), 1u);
    EXPECT_EQ(p.sets[0].colour, 15);
    EXPECT_EQ(p.sets[0].style, SeriesStyle::BoldLine);
    EXPECT_EQ(p.sets[0].values, std::vector<float>(321, 0.0f));
    ASSERT_EQ(p.labels.size(), 321u);
    EXPECT_EQ(p.labels[0], "-10");
    EXPECT_EQ(p.labels[10], "-10");   // -9.5 rounds away from zero
    EXPECT_EQ(p.labels[11], "-9");
    EXPECT_EQ(p.labels[320], "6");
}

TEST(AnalysisPlot, ShownCurvesInTableOrder)
{
    SampleDoc doc = CurvesDoc();
    doc.show.phiorg = 0;             // starts at the capped index 200
    doc.show.bshowdat = 1;
    doc.show.bshowsub = 1;
    doc.show.bshowcomp = 1;
    doc.show.bshowpop[5] = 1;
    doc.show.bshowpop[2] = 1;
    doc.show.bshowpop[3] = 2;        // only a flag of 1 shows
    const PlotDescription p = PlotSpline(doc, "T", "S");
    EXPECT_EQ(PlotStart(doc), 200);
    ASSERT_EQ(p.sets.size(), 6u);
    // Labels, Pop 2, Pop 5, composite, subtraction, data: each known by its colour and values.
    const int colours[] = {15, 11, 6, 14, 12, 15};
    const float first[] = {0, 2200, 5200, 10200, -200, 200};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.sets[i].colour, colours[i]) << i;
        EXPECT_EQ(p.sets[i].style, i == 5 ? SeriesStyle::Data : SeriesStyle::BoldLine) << i;
        ASSERT_EQ(p.sets[i].values.size(), 321u);
        EXPECT_EQ(p.sets[i].values[0], first[i]) << i;
        if (i > 0) {
            EXPECT_EQ(p.sets[i].values[320], first[i] + (i == 4 ? -320 : 320)) << i;
        }
    }
    EXPECT_EQ(p.labels[0], "-1");   // -0.55

    // Every curve and its colour.
    const int all[] = {13, 11, 10, 9, 6, 3, 14, 12, 15};
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(CurveColor(static_cast<CurveId>(c)), all[c - 1]);
}

// The y range goes with the plot: the lowest subtraction value unrounded, the top raised to
// a multiple of 10.
TEST(AnalysisPlot, CarriesItsRangeAndTheDataAsMeasuredData)
{
    SampleDoc doc = CurvesDoc();
    doc.show.phiorg = -10;
    doc.show.bshowpop[1] = 1;
    doc.show.bshowdat = 1;
    const PlotDescription p = PlotSpline(doc, "T", "S");
    EXPECT_EQ(p.title, "T: S");
    ASSERT_TRUE(p.range.has_value());
    EXPECT_EQ(p.range->min, -521);
    EXPECT_EQ(p.range->max, 100);
    EXPECT_EQ(p.YAxisMin(), -521);
    ASSERT_EQ(p.sets.size(), 3u);
    EXPECT_EQ(p.labels[0], "-10");
    EXPECT_EQ(p.sets[1].colour, 13);
    EXPECT_EQ(p.sets[1].style, SeriesStyle::BoldLine);
    EXPECT_EQ(p.sets[1].values[0], 1011);
    EXPECT_EQ(p.sets[2].style, SeriesStyle::Data);
}

TEST(AnalysisButtons, TogglingClearAndEnabling)
{
    SampleDoc doc;
    doc.show.phicur = 3.5f;
    CurveButtonClick(doc, CurveButton::Pop3);
    EXPECT_EQ(doc.show.bshowpop[3], 1);
    CurveButtonClick(doc, CurveButton::Pop3);
    EXPECT_EQ(doc.show.bshowpop[3], 0);
    doc.show.bshowsub = 2;             // any value but 0 toggles to 0
    CurveButtonClick(doc, CurveButton::Subtraction);
    EXPECT_EQ(doc.show.bshowsub, 0);
    CurveButtonClick(doc, CurveButton::Data);
    CurveButtonClick(doc, CurveButton::Composite);
    CurveButtonClick(doc, CurveButton::Pop6);
    EXPECT_EQ(doc.show.bshowdat, 1);
    EXPECT_EQ(doc.show.bshowcomp, 1);
    EXPECT_EQ(doc.show.bshowpop[6], 1);
    CurveButtonClick(doc, CurveButton::Clear);
    EXPECT_EQ(doc.show.bshowdat + doc.show.bshowcomp + doc.show.bshowsub + doc.show.bshowpop[6], 0);
    EXPECT_EQ(doc.show.phicur, 3.5f);

    const auto& t = CurveButtonTexts();
    EXPECT_STREQ(t[0].name, "cmdDat");
    EXPECT_STREQ(t[6].caption, "Pop 6");
    EXPECT_STREQ(t[6].toolTip, "Press to display/remove subpopulation 6 curve");
    EXPECT_STREQ(t[7].toolTip, "Press to display/remove subpopulation composite curve");
    EXPECT_STREQ(t[8].toolTip, "Press to display/remove subtraction (residual) curve");
    EXPECT_STREQ(t[9].caption, "Clear");
    EXPECT_STREQ(t[9].toolTip, "Clear plot");

    for (int npop = 0; npop <= 6; ++npop) {
        EXPECT_TRUE(CurveButtonEnabled(CurveButton::Data, npop));
        EXPECT_TRUE(CurveButtonEnabled(CurveButton::Clear, npop));
        EXPECT_EQ(CurveButtonEnabled(CurveButton::Subtraction, npop), npop > 0);
        EXPECT_EQ(CurveButtonEnabled(CurveButton::Composite, npop), npop > 1);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(CurveButtonEnabled(static_cast<CurveButton>(k), npop), k <= npop);
    }
}

TEST(AnalysisReadout, PlotAreaEdges)
{
    PlotArea e = PlotAreaTwips(PlotAreaRule::Analysis, 9240, 4815, 0);
    EXPECT_DOUBLE_EQ(e.left, 1320);
    EXPECT_DOUBLE_EQ(e.right, 8400);
    e = PlotAreaTwips(PlotAreaRule::Analysis, 9240, 4815, -3.2);
    EXPECT_DOUBLE_EQ(e.left, 1430);
    e = PlotAreaTwips(PlotAreaRule::Analysis, 12000, 4815, 0);
    EXPECT_NEAR(e.left, 1538.04, 1e-9);
    EXPECT_NEAR(e.right, 10941.96, 1e-9);
}

TEST(AnalysisReadout, PhiAndToolTip)
{
    SampleDoc doc;
    doc.show.phiorg = 0;   // the read-out keeps phiorg as its left edge even where the plot is capped
    // W 9240: 442.5 twips per phi from 1320.
    PointerReadout r = PointerMove(doc, 2205, 9240, 0);
    EXPECT_EQ(doc.show.phicur, 2.0f);
    EXPECT_TRUE(r.inside);
    EXPECT_EQ(r.toolTip, "Phi = 2.00 2205 (0.250 mm)");

    // A bottom below 0 moves the left edge by 110 twips; the right edge stays.
    PointerMove(doc, 1430, 9240, -3.2);
    EXPECT_EQ(doc.show.phicur, 0.0f);
    PointerMove(doc, 2301.25f, 9240, -3.2);   // 1430 + 6970 / 8
    EXPECT_EQ(doc.show.phicur, 2.0f);

    // Exactly half a phi beyond either end is still inside; beyond that the tip is empty,
    // but phicur is kept for the popup menu.
    doc.show.phiorg = -4;
    r = PointerMove(doc, 1098.75f, 9240, 0);
    EXPECT_EQ(doc.show.phicur, -4.5f);
    EXPECT_TRUE(r.inside);
    EXPECT_EQ(r.toolTip, "Phi = -4.50 1098.75 (22.6 mm)");
    r = PointerMove(doc, 8621.25f, 9240, 0);
    EXPECT_EQ(doc.show.phicur, 12.5f);
    EXPECT_TRUE(r.inside);
    r = PointerMove(doc, 1083.75f, 9240, 0);
    EXPECT_FALSE(r.inside);
    EXPECT_EQ(r.toolTip, "");
    EXPECT_LT(doc.show.phicur, -4.5f);
    r = PointerMove(doc, 8636.25f, 9240, 0);
    EXPECT_FALSE(r.inside);
    EXPECT_GT(doc.show.phicur, 12.5f);

    // A chart with no width for a plot area leaves phicur as it was.
    doc.show.phicur = 1.25f;
    const double degenerate = (2160 - 9240 * 0.158) / 0.842;
    r = PointerMove(doc, 500, degenerate, 0);
    EXPECT_FALSE(r.inside);
    EXPECT_EQ(doc.show.phicur, 1.25f);
}

TEST(AnalysisReadout, SizeFormats)
{
    const std::pair<float, const char*> cases[] = {
        {-10, " (1024.0 mm)"},  {-3.32f, " (10.0 mm)"},  {-3.31f, " (9.92 mm)"},
        {0, " (1.00 mm)"},      {0.01f, " (0.993 mm)"},  {2, " (0.250 mm)"},
        {7.5f, " (0.006 mm)"},  {7.51f, " (5486 nm)"},
    };
    for (const auto& [phi, text] : cases) EXPECT_EQ(SizeText(phi), text) << phi;
    EXPECT_EQ(PlainNumber(1234.5f), "1234.5");
    EXPECT_EQ(PlainNumber(0.5f), "0.5");
    EXPECT_EQ(PlainNumber(0), "0");
}

TEST(AnalysisScroll, CoarseBinScroll)
{
    EXPECT_EQ(CoarseBinScroll(1, true), 1);
    EXPECT_EQ(CoarseBinScroll(-1, true), -1);
    EXPECT_FALSE(CoarseBinScroll(0, true));    // the bar's own reset moves nothing
    EXPECT_FALSE(CoarseBinScroll(1, false));
}

}  // namespace
