// The plot descriptions of the histogram and the cumulative charts, and the plot-area rules
// that the charts and the pointer read-outs share.
#include <gtest/gtest.h>

#include "output/CumulativeCurve.h"
#include "output/Probability.h"
#include "plot/PlotDescription.h"
#include "sample/Histogram.h"
#include "TestDocs.h"

using namespace dunmor;

namespace {

// Each rule at the designed chart size, and its growth with the chart.
TEST(PlotArea, RulesAtTheDesignedSizeAndBeyond)
{
    struct Case {
        PlotAreaRule rule;
        double w, h, yAxisMin;
        PlotArea want;
    };
    const Case cases[] = {
        {PlotAreaRule::Histogram, 7575, 4390, 0, {1155, 570, 6965, 3630}},
        {PlotAreaRule::Histogram, 9575, 5390, 0, {1305, 668, 8805, 4580}},
        {PlotAreaRule::Analysis, 9240, 4390, 0, {1320, 570, 8400, 3630}},
        {PlotAreaRule::Analysis, 9240, 4390, -0.5, {1430, 570, 8400, 3630}},
        {PlotAreaRule::Cumulative, 7575, 4390, 0, {1365, 570, 6840, 3630}},
        {PlotAreaRule::Cumulative, 8575, 5390, -3, {1440.7, 668, 7765.7, 4580}},
        {PlotAreaRule::Probability, 7575, 4390, 0, {1500, 555, 6840, 3615}},
        {PlotAreaRule::Probability, 8575, 5390, 0, {1549, 655.5, 7775, 4565}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.rule) << " " << c.w << "x" << c.h << " min " << c.yAxisMin);
        const PlotArea a = PlotAreaTwips(c.rule, c.w, c.h, c.yAxisMin);
        EXPECT_NEAR(a.left, c.want.left, 1e-9);
        EXPECT_NEAR(a.top, c.want.top, 1e-9);
        EXPECT_NEAR(a.right, c.want.right, 1e-9);
        EXPECT_NEAR(a.bottom, c.want.bottom, 1e-9);
    }
    // A description places its area by its own rule and lowest value.
    PlotDescription p;
    p.area = PlotAreaRule::Analysis;
    p.range = ValueRange{-2, 20};
    EXPECT_EQ(p.AreaTwips(9240, 4390).left, 1430);
}

CumulativeData Curve(int ndat)
{
    std::array<float, 52> phi{}, cum{};
    for (int i = 1; i <= ndat; ++i) {
        phi[i] = ndat == 51 ? -10 + 0.5f * (i - 1) : static_cast<float>(i - 11);
        cum[i] = std::min(100.0f, 4.0f * (i - 1));
    }
    return LoadCumulative(ndat, phi, cum, -10);
}

// Both cumulative charts: the last point's label is left to the chart, the data is measured
// data, the probability guides come first as thin lines.
TEST(CumulativePlots, LabelsStylesAxesAndGuides)
{
    const CumulativeData d = Curve(51);
    const PlotDescription log = CurvePlot(d, false, false, "T: S");
    EXPECT_EQ(log.title, "T: S");
    EXPECT_EQ(log.axis, ValueAxis::Logarithmic);
    EXPECT_EQ(log.area, PlotAreaRule::Cumulative);
    EXPECT_EQ(log.grid, GridLines::None);
    EXPECT_EQ(log.range, (ValueRange{0, 100}));
    EXPECT_FALSE(log.bars);
    EXPECT_EQ(log.markerEvery, 1);
    EXPECT_EQ(log.labelEvery, 2);
    ASSERT_EQ(log.Points(), 31);
    EXPECT_EQ(log.labels[0], "-10");
    EXPECT_EQ(log.labels[29], "5");   // phi 4.5 as a whole number
    EXPECT_FALSE(log.labels[30].has_value());
    ASSERT_EQ(log.sets.size(), 1u);
    EXPECT_EQ(log.sets[0].colour, 10);
    EXPECT_EQ(log.sets[0].style, SeriesStyle::Data);
    EXPECT_EQ(log.sets[0].values[0], 0.01001f);  // clamped onto the logarithmic axis
    EXPECT_EQ(CurvePlot(d, true, true, "").sets[0].values[0], 0.0f);
    EXPECT_EQ(CurvePlot(d, true, true, "").grid, GridLines::Both);

    const PlotDescription prob = ProbabilityPlot(d, true, true, "T: S");
    EXPECT_EQ(prob.axis, ValueAxis::Probability);
    EXPECT_EQ(prob.area, PlotAreaRule::Probability);
    EXPECT_EQ(prob.grid, GridLines::Both);
    EXPECT_EQ(prob.markerEvery, 2);
    ASSERT_EQ(prob.sets.size(), 7u);
    EXPECT_EQ(prob.sets[0].values, std::vector<float>(31, Prob(5)));
    EXPECT_EQ(prob.sets[0].style, SeriesStyle::Line);
    EXPECT_EQ(prob.sets[0].colour, 15);
    EXPECT_EQ(prob.sets[6].style, SeriesStyle::Data);
    EXPECT_EQ(prob.sets[6].values[1], d.cprob[2]);
    EXPECT_EQ(ProbabilityPlot(d, false, true, "").sets.size(), 1u);
}

// The histogram: bars from the coarse bin, leading blanks and label spacing by chart width.
TEST(HistogramPlot, BarsLabelsAndWidths)
{
    SampleDoc doc = dunmor::test::GridDoc(26);
    doc.show.phiorg = -5;
    doc.data.wt[6] = 12.5f;
    doc.data.wt[21] = 3;
    doc.data.wt[26] = 7;
    const PlotDescription p = HistogramPlot(doc, 7575, true, "T: S");
    EXPECT_TRUE(p.bars);
    EXPECT_EQ(p.area, PlotAreaRule::Histogram);
    EXPECT_EQ(p.grid, GridLines::Both);
    EXPECT_FALSE(p.range.has_value());  // the axis follows the data
    EXPECT_EQ(p.labelEvery, 2);
    ASSERT_EQ(p.Points(), 16);
    ASSERT_EQ(p.sets.size(), 1u);
    EXPECT_EQ(p.sets[0].colour, 12);
    EXPECT_EQ(p.sets[0].values[0], 12.5f);   // class 6, phi -5
    EXPECT_EQ(p.sets[0].values[15], 3.0f);   // class 21
    EXPECT_EQ(p.labels[0], "  -5");
    EXPECT_EQ(HistogramPlot(doc, 9500, false, "").labelEvery, 1);
    EXPECT_EQ(HistogramPlot(doc, 9500, false, "").grid, GridLines::None);

    // The coarse bin at 0 ends on the last class; a coarse bin at no class starts at class 1
    // while the first label still names the coarse bin.
    doc.show.phiorg = 0;
    const PlotDescription late = HistogramPlot(doc, 7575, false, "");
    EXPECT_EQ(late.labels[0], "  0");
    EXPECT_EQ(late.sets[0].values[15], 7.0f);
    EXPECT_EQ(late.labels[15], "  15");
    doc.show.phiorg = -4.5f;
    const PlotDescription off = HistogramPlot(doc, 7575, false, "");
    EXPECT_EQ(off.labels[0], "  -5");   // -4.5 rounds away from zero
    EXPECT_EQ(off.labels[1], "  -9");   // class 2
    EXPECT_EQ(off.sets[0].values[5], 12.5f);

    SampleDoc half = dunmor::test::GridDoc(51);
    half.show.phiorg = -10;
    const PlotDescription h = HistogramPlot(half, 12500, false, "");
    EXPECT_EQ(h.Points(), 31);
    EXPECT_EQ(h.sets[0].colour, 10);
    EXPECT_EQ(h.labels[0], "  -10");
}

// Label spacing and leading blanks on each side of every width limit: a limit itself still
// gives the narrower layout.
TEST(HistogramPlot, LayoutAtEachWidthLimit)
{
    struct Case {
        int ndat;
        double widthTwips;
        int labelEvery, blanks;
    };
    const Case cases[] = {
        {26, 9000, 2, 2},   {26, 9001, 1, 2},   {26, 10000, 1, 2}, {26, 10001, 1, 3},
        {26, 11300, 1, 3},  {26, 11301, 1, 4},  {26, 12500, 1, 4}, {26, 12501, 1, 5},
        {26, 14000, 1, 5},  {26, 14001, 1, 6},  {26, 16000, 1, 6}, {26, 16001, 1, 7},
        {51, 9001, 2, 0},   {51, 10000, 2, 0},  {51, 10001, 2, 1}, {51, 12000, 2, 1},
        {51, 12001, 2, 2},  {51, 14000, 2, 2},  {51, 14001, 2, 3}, {51, 16000, 2, 3},
        {51, 16001, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ndat) + " classes, " + std::to_string(c.widthTwips) + " twips");
        SampleDoc doc = dunmor::test::GridDoc(c.ndat);
        doc.show.phiorg = -5;
        const PlotDescription p = HistogramPlot(doc, c.widthTwips, false, "");
        EXPECT_EQ(p.labelEvery, c.labelEvery);
        EXPECT_EQ(p.labels[0], std::string(c.blanks, ' ') + "-5");
    }
}

// The pointer over the histogram: the phi under it from the coarse bin, whether it lies over
// the bars (half a class before the coarse bin to 15 phi after it), and the class whose bar
// holds it; where no bar holds it the class under the pointer stays as it was.
TEST(HistogramPlot, PointerPhiAndClass)
{
    struct Case {
        int ndat;
        double r;  // fraction of the plot area's width
        float phicur;
        bool over;
        int cls;
    };
    const Case cases[] = {
        {26, 0.0, -6, false, 6},          {26, 0.5 / 16, -5.5f, true, 6},   {26, 0.5, 2, true, 14},
        {26, 15.9 / 16, 9.9f, true, 21},  {26, 1.0, 10, true, 22},          {26, 1.01, 10.16f, false, 22},
        {51, 0.0, -5.5f, true, 11},       {51, -0.01, -5.655f, false, 10},  {51, 0.75 / 15.5, -4.75f, true, 12},
        {51, 1.0, 10, true, 42},          {51, 1.01, 10.155f, false, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ndat) + " classes at " + std::to_string(c.r));
        SampleDoc doc = dunmor::test::GridDoc(c.ndat);
        doc.show.phiorg = -5;
        EXPECT_EQ(PointHistogram(doc, c.r), c.over);
        EXPECT_NEAR(doc.show.phicur, c.phicur, 1e-5);
        EXPECT_EQ(PointedClass(doc), c.cls);
        EXPECT_EQ(doc.show.icur, c.cls);
    }
    // Before the first label and from the last one on no bar holds the pointer.
    for (const float phicur : {-10.5f, 15.0f, 20.0f}) {
        SampleDoc doc = dunmor::test::GridDoc(26);
        doc.show.phicur = phicur;
        doc.show.icur = 3;
        EXPECT_EQ(PointedClass(doc), 0);
        EXPECT_EQ(doc.show.icur, 3);
    }
}

}  // namespace
