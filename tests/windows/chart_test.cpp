// The chart control: what its owners write and read, rendered and checked pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Chart.h"
#include "platform/Twips.h"

using namespace dunmor;

namespace {

// The owners' plot-area rules for a chart of the given size.
PlotArea HistogramArea(double w, double h) { return PlotAreaTwips(PlotAreaRule::Histogram, w, h); }

// A stand-in for the program's probability scale: the normal quantile of the percent, mapped
// linearly from -3.09..3.09 to 0..100.
double StandInProb(double percent)
{
    double p = std::clamp(percent / 100, 1e-6, 1 - 1e-6);
    double lo = -6, hi = 6;
    for (int i = 0; i < 60; ++i) {
        double mid = (lo + hi) / 2;
        (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
    }
    return ((lo + hi) / 2 + 3.09) * 100 / 6.18;
}

std::unique_ptr<Chart> MakeChart(double widthTwips, double heightTwips)
{
    auto chart = std::make_unique<Chart>();
    chart->resize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips));
    return chart;
}

// A description of `points` unlabelled points and no sets, placed by `area`.
PlotDescription Plot(int points, PlotAreaRule area)
{
    PlotDescription p;
    p.labels.assign(points, std::nullopt);
    p.sets.clear();
    p.area = area;
    return p;
}

bool Near(QRgb pixel, const QColor& want, int tolerance = 40)
{
    return std::abs(qRed(pixel) - want.red()) <= tolerance && std::abs(qGreen(pixel) - want.green()) <= tolerance &&
           std::abs(qBlue(pixel) - want.blue()) <= tolerance;
}

// The topmost pixels of a colour: their row and the middle of their columns (pixel centres).
struct Peak {
    int row = -1;
    double x = 0;
};
Peak TopOf(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        double sum = 0;
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), colour)) {
                sum += x + 0.5;
                ++count;
            }
        if (count) return {y, sum / count};
    }
    return {};
}

// The mean row (pixel centres) of a colour within a column range.
std::optional<double> MeanRow(const QImage& image, const QColor& colour, int x0, int x1)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (Near(image.pixel(x, y), colour)) {
                sum += y + 0.5;
                ++count;
            }
    if (!count) return std::nullopt;
    return sum / count;
}

// The row of a colour's centre, each pixel weighted by how much of the colour it holds (on
// black), so that thin and smoothed lines count at their true middle.
std::optional<double> WeightedRow(const QImage& image, const QColor& colour)
{
    double sum = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            const double f = double(qRed(px)) / colour.red();
            // Only pixels that are the colour dimmed, not other colours or greys.
            if (f <= 0.05 || std::abs(qGreen(px) - f * colour.green()) > 12 || std::abs(qBlue(px) - f * colour.blue()) > 12)
                continue;
            sum += (y + 0.5) * f;
            weight += f;
        }
    if (weight <= 0) return std::nullopt;
    return sum / weight;
}

double Tx(double px) { return PixelsToTwipsX(px); }

const QColor kYellow = Chart::PaletteColor(14);
const QColor kLightRed = Chart::PaletteColor(12);
const QColor kLightGreen = Chart::PaletteColor(10);

TEST(ChartTest, KeepsTheDescriptionDrawnLastAndItsToolTip)
{
    auto c = MakeChart(7575, 4395);
    EXPECT_EQ(c->Plot(), PlotDescription{});  // an empty chart before the first drawing
    EXPECT_TRUE(c->Picture().isNull());
    PlotDescription p = Plot(16, PlotAreaRule::Cumulative);
    p.title = "Dune sand: S-12";
    p.sets.push_back({std::vector<float>(16, 50.0f), 12, SeriesStyle::Data});
    c->Draw(p);
    EXPECT_EQ(c->Plot(), p);
    EXPECT_EQ(c->Picture().size(), c->size());
    // Its plot area is the description's rule at the chart's size.
    const PlotArea a = c->PlotAreaTwips();
    const PlotArea want = PlotAreaTwips(PlotAreaRule::Cumulative, c->WidthTwips(), c->HeightTwips());
    EXPECT_DOUBLE_EQ(a.left, want.left);
    EXPECT_DOUBLE_EQ(a.bottom, want.bottom);
    // Sets shorter than the points and a description without points still draw.
    p.sets[0].values.resize(3);
    c->Draw(p);
    p.labels.clear();
    c->Draw(p);
    EXPECT_EQ(c->Plot().Points(), 1);

    c->setToolTipText("Phi = 2.00 3000 (0.250 mm)");
    EXPECT_EQ(c->ToolTipText(), "Phi = 2.00 3000 (0.250 mm)");
    c->setToolTipText("");
    EXPECT_EQ(c->ToolTipText(), "");
}

// The histogram as the edit view writes it: bar n shows class phiorg + n - 1; the read-out
// turns X into phicur and matches the class whose range (phi - 1, phi] holds it.
struct HistogramCase {
    double width;
    int bars;  // 16 full phi, 31 half phi
};

TEST(ChartTest, HistogramBarsStandInTheSlotsTheReadOutNamesAtTheirHeight)
{
    const double phiorg = -4;
    for (HistogramCase hc : {HistogramCase{7575, 16}, HistogramCase{12000, 16}, HistogramCase{7575, 31},
                             HistogramCase{14500, 31}}) {
        SCOPED_TRACE(testing::Message() << "width " << hc.width << ", bars " << hc.bars);
        auto c = MakeChart(hc.width, 4395);
        const double step = hc.bars == 31 ? 0.5 : 1;
        PlotDescription plot = Plot(hc.bars, PlotAreaRule::Histogram);
        plot.bars = true;
        plot.title = "T: S";
        plot.labelEvery = 2;
        plot.sets.push_back({{}, 12, SeriesStyle::Data});
        for (int n = 1; n <= hc.bars; ++n) {
            plot.sets[0].values.push_back(float(n % 5) * 9.25f);  // 0 .. 37
            plot.labels[n - 1] = "  " + QString::number(phiorg + (n - 1) * step).toStdString();
        }
        c->Draw(plot);
        const QImage img = c->Picture();
        ASSERT_EQ(img.width(), c->width());

        const PlotArea a = c->PlotAreaTwips();
        const double top = a.top / TwipsPerPixelY(), bottom = a.bottom / TwipsPerPixelY();
        // The axis follows the data: 37 gets a nice top of 40.
        const double ymax = 40;
        const int probeRow = int(bottom) - 2;
        int previousRight = -1;
        for (int n = 1; n <= hc.bars; ++n) {
            const double value = (n % 5) * 9.25;
            if (value == 0) continue;
            // Columns of this bar on a row near the base.
            int x0 = -1, x1 = -1;
            for (int x = previousRight + 1; x < img.width(); ++x) {
                bool on = Near(img.pixel(x, probeRow), kLightRed);
                if (on && x0 < 0) x0 = x;
                if (!on && x0 >= 0) {
                    x1 = x - 1;
                    break;
                }
            }
            ASSERT_GE(x1, x0) << "bar " << n;
            previousRight = x1;
            // Every column of the bar reads out as its class.
            for (int x : {x0, (x0 + x1) / 2, x1}) {
                const double r = (Tx(x + 0.5) - HistogramArea(hc.width, 0).left) /
                                 (HistogramArea(hc.width, 0).right - HistogramArea(hc.width, 0).left);
                const double phicur = hc.bars == 31 ? phiorg - 0.5 + 15.5 * r : phiorg - 1 + 16 * r;
                const double classPhi = phiorg + (n - 1) * step;
                EXPECT_GE(phicur, classPhi - step) << "bar " << n << " column " << x;
                EXPECT_LT(phicur, classPhi) << "bar " << n << " column " << x;
            }
            // Its top at the value's height.
            int barTop = -1;
            for (int y = 0; y < img.height(); ++y)
                if (Near(img.pixel((x0 + x1) / 2, y), kLightRed)) {
                    barTop = y;
                    break;
                }
            EXPECT_NEAR(barTop, top + (bottom - top) * (1 - value / ymax), 1.0) << "bar " << n;
        }
    }
}

TEST(ChartTest, BarOfAWrittenRangeAndNegativeBarsHangFromZero)
{
    auto c = MakeChart(7575, 4395);
    PlotDescription plot = Plot(16, PlotAreaRule::Histogram);
    plot.bars = true;
    plot.range = ValueRange{-10, 30};
    plot.sets.push_back({std::vector<float>(16, 0.0f), 10, SeriesStyle::Data});
    plot.sets[0].values[2] = 15;
    plot.sets[0].values[3] = -5;
    plot.sets[0].values[4] = 500;  // beyond the top: cut at the plot area
    c->Draw(plot);
    const QImage img = c->Picture();
    const PlotArea a = c->PlotAreaTwips();
    const double top = a.top / TwipsPerPixelY(), bottom = a.bottom / TwipsPerPixelY();
    const double slot = (a.right - a.left) / 16 / TwipsPerPixelX();
    const double left = a.left / TwipsPerPixelX();
    auto rows = [&](int n) {
        int x = int(left + slot * (n - 0.5));
        int first = -1, last = -1;
        for (int y = 0; y < img.height(); ++y)
            if (Near(img.pixel(x, y), kLightGreen)) {
                if (first < 0) first = y;
                last = y;
            }
        return std::pair{first, last};
    };
    auto yOf = [&](double v) { return bottom - (v + 10) / 40 * (bottom - top); };
    EXPECT_NEAR(rows(3).first, yOf(15), 1.0);
    EXPECT_NEAR(rows(3).second, yOf(0), 1.5);
    EXPECT_NEAR(rows(4).first, yOf(0), 1.5);
    EXPECT_NEAR(rows(4).second, yOf(-5), 1.5);
    EXPECT_GE(rows(5).first, int(top) - 3);
}

// The analysis chart: 321 points, the first on the left edge and the last on the right; a
// spike at point p must sit where the read-out names gphi of that point. The left edge moves
// when YAxisMin is negative.
TEST(ChartTest, AnalysisChartPointsLieWhereTheReadOutNamesTheirPhi)
{
    const double phiorg = -2;
    for (double width : {9240.0, 14000.0})
        for (double ymin : {0.0, -3.2})
            for (int p : {1, 101, 250, 321}) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", YAxisMin " << ymin << ", point " << p);
                auto c = MakeChart(width, 4800);
                PlotDescription plot = Plot(321, PlotAreaRule::Analysis);
                plot.title = "T: S";
                plot.markerEvery = 10;
                plot.range = ValueRange{ymin, 20};
                plot.labelEvery = 20;
                std::vector<float> curve(321, 0.0f);
                curve[p - 1] = 15;
                plot.sets.push_back({std::vector<float>(321, 0.0f), 15, SeriesStyle::BoldLine});
                for (int i = 1; i <= 321; ++i) plot.labels[i - 1] = std::to_string(std::lround(phiorg + (i - 1) * 0.05));
                plot.sets.push_back({curve, 14, SeriesStyle::BoldLine});
                c->Draw(plot);
                const Peak peak = TopOf(c->Picture(), kYellow);
                ASSERT_GE(peak.row, 0);
                const double X = Tx(peak.x);
                const double L = (width - 9240) * 0.079 + (c->Plot().YAxisMin() == 0 ? 1320 : 1430);
                const double R = width - 840 - (width - 9240) * 0.079;
                const double phicur = phiorg + 16 * (X - L) / (R - L);
                EXPECT_NEAR(phicur, phiorg + (p - 1) * 0.05, 0.06);
                // The peak's height: 15 of the range ymin..20 (the line is 2 pixels wide).
                const PlotArea a = c->PlotAreaTwips();
                const double top = a.top / TwipsPerPixelY(), bottom = a.bottom / TwipsPerPixelY();
                EXPECT_NEAR(peak.row + 0.5, bottom - (15 - ymin) / (20 - ymin) * (bottom - top) - 1, 1.5);
            }
}

// The cumulative window's charts: the read-outs turn X and Y into phi and weight percent.
struct CumulativeCase {
    const char* name;
    long yAxisStyle;  // 6 arithmetic, 7 logarithmic; 0 the probability chart
    double width;
    double height;
};

TEST(ChartTest, CumulativeChartsPlotWhereTheirReadOutsReadBack)
{
    const double phiorg = -3;
    for (CumulativeCase cc : {CumulativeCase{"arithmetic", 6, 7575, 4390}, CumulativeCase{"arithmetic", 6, 11000, 6000},
                              CumulativeCase{"log", 7, 7575, 4390}, CumulativeCase{"log", 7, 12500, 5200},
                              CumulativeCase{"probability", 0, 7575, 4390},
                              CumulativeCase{"probability", 0, 12000, 6500}}) {
        SCOPED_TRACE(testing::Message() << cc.name << " " << cc.width << "x" << cc.height);
        const bool prob = cc.yAxisStyle == 0;
        const double W = cc.width, H = cc.height;
        // The owners' read-outs.
        auto phiAt = [&](double X) {
            const double x0 = prob ? (W - 7575) * 0.049 + 1500 : (W - 7575) * 0.0757 + 1365;
            const double x1 = prob ? (W - 735) - (W - 7575) * 0.065 : (W - 735) - (W - 7575) * 0.0743;
            return phiorg + 15 * (X - x0) / (x1 - x0);
        };
        auto wtAt = [&](double Y) {
            if (prob) {
                const double y0 = (H - 4390) * 0.1005 + 555, y1 = (H - 775) - (H - 4390) * 0.05;
                const double z = 3.09 - 6.18 * (Y - y0) / (y1 - y0);
                return 100 * (0.5 + std::erf(z / std::sqrt(2.0)) / 2);
            }
            const double y0 = (H - 4390) * 0.098 + 570, y1 = (H - 760) - (H - 4390) * 0.05;
            const double v = 100 - 100 * (Y - y0) / (y1 - y0);
            return cc.yAxisStyle == 7 ? std::pow(10.0, v / 25 - 2) : v;
        };
        // As the window draws its curve: one set of 16 measured points.
        auto plot = [&](auto valueOf) {
            auto c = MakeChart(W, H);
            c->setProbScale(StandInProb);
            PlotDescription d = Plot(16, prob ? PlotAreaRule::Probability : PlotAreaRule::Cumulative);
            d.axis = prob ? ValueAxis::Probability : cc.yAxisStyle == 7 ? ValueAxis::Logarithmic : ValueAxis::Arithmetic;
            d.range = ValueRange{0, 100};
            d.sets.push_back({{}, 12, SeriesStyle::Data});
            for (int i = 1; i <= 16; ++i) {
                d.sets[0].values.push_back(float(valueOf(i)));
                if (i < 16) d.labels[i - 1] = std::to_string(int(phiorg) + i - 1);
            }
            c->Draw(d);
            return c->Picture();
        };
        const double far = cc.yAxisStyle == 7 ? 1e-6 : -500;  // far below the plot area
        for (int p : {1, 6, 16}) {
            SCOPED_TRACE(testing::Message() << "spike at point " << p);
            const QImage img = plot([&](int i) { return i == p ? (prob ? StandInProb(50) : 50) : far; });
            const Peak peak = TopOf(img, kLightRed);
            ASSERT_GE(peak.row, 0);
            EXPECT_NEAR(phiAt(peak.x * TwipsPerPixelX()), phiorg + p - 1, 0.08);
        }
        for (double percent : {1.0, 16.0, 50.0, 84.0, 99.0}) {
            SCOPED_TRACE(testing::Message() << percent << " % on every point");
            const QImage img = plot([&](int) { return prob ? StandInProb(percent) : percent; });
            std::optional<double> row = WeightedRow(img, kLightRed);
            ASSERT_TRUE(row.has_value());
            const double wt = wtAt(*row * TwipsPerPixelY());
            if (cc.yAxisStyle == 7)
                EXPECT_NEAR(std::log10(wt), std::log10(percent), 0.03);
            else if (prob)
                EXPECT_NEAR(StandInProb(wt), StandInProb(percent), 0.8);
            else
                EXPECT_NEAR(wt, percent, 0.8);
        }
    }
}

// Horizontal lines at 0.01, 1 and 100 on the logarithmic axis: the bottom edge, the middle
// and the top edge of the plot area.
TEST(ChartTest, LogarithmicAxisRunsFrom0_01To100)
{
    auto c = MakeChart(7575, 4390);
    PlotDescription plot = Plot(16, PlotAreaRule::Cumulative);
    plot.axis = ValueAxis::Logarithmic;
    const std::pair<double, int> lines[] = {{0.01, 14}, {1, 12}, {100, 10}};
    for (const auto& [value, colour] : lines)
        plot.sets.push_back({std::vector<float>(16, float(value)), colour, SeriesStyle::BoldLine});
    c->Draw(plot);
    const QImage img = c->Picture();
    const double tq = TwipsPerPixelY();
    const double y0 = 570 / tq, y1 = (4390 - 760) / tq;
    const int xa = int((1365 + 300) / TwipsPerPixelX()), xb = int((7575 - 735 - 300) / TwipsPerPixelX());
    for (const auto& [value, colour] : lines) {
        SCOPED_TRACE(value);
        std::optional<double> row = MeanRow(img, Chart::PaletteColor(colour), xa, xb);
        ASSERT_TRUE(row.has_value());
        EXPECT_NEAR(*row, y1 - (std::log10(value) + 2) / 4 * (y1 - y0), 1.0);
    }
}

// The probability chart's percent labels sit at the owner's positions: its tick marks left of
// the plot area fall on the rows of Prob(50), Prob(90) and Prob(10).
TEST(ChartTest, ProbabilityAxisTicksAtTheOwnersPositions)
{
    auto c = MakeChart(7575, 4390);
    auto squeezed = [](double pct) { return StandInProb(pct) * 0.5 + 25; };  // plainly not linear in pct
    c->setProbScale(squeezed);
    PlotDescription plot = Plot(16, PlotAreaRule::Probability);
    plot.axis = ValueAxis::Probability;
    plot.sets.push_back({std::vector<float>(16, 0.0f), 15, SeriesStyle::Data});
    c->Draw(plot);
    const QImage img = c->Picture();
    const double tq = TwipsPerPixelY();
    const double y0 = 555 / tq, y1 = (4390 - 775) / tq;
    const int tickColumn = int(1500 / TwipsPerPixelX()) - 2;
    std::vector<int> tickRows;
    for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(tickColumn, y)) > 100) tickRows.push_back(y);
    for (double pct : {50.0, 90.0, 10.0, 99.9}) {
        SCOPED_TRACE(pct);
        const double expected = y1 - squeezed(pct) / 100 * (y1 - y0);
        bool found = std::any_of(tickRows.begin(), tickRows.end(), [&](int r) { return std::fabs(r - expected) <= 1; });
        EXPECT_TRUE(found) << "expected a tick near row " << expected;
    }
    // No tick where the linear percent would be but the scale says otherwise.
    const double linear70 = y1 - 70.0 / 100 * (y1 - y0);
    EXPECT_FALSE(std::any_of(tickRows.begin(), tickRows.end(), [&](int r) { return std::fabs(r - linear70) <= 1; }));
}

// Grid lines on and off; x ticks at every LabelEvery-th point, from the first.
TEST(ChartTest, GridStyleAndLabelEvery)
{
    auto c = MakeChart(7575, 4390);
    PlotDescription plot = Plot(16, PlotAreaRule::Cumulative);
    plot.labelEvery = 2;
    plot.sets.push_back({std::vector<float>(16, 50.0f), 12, SeriesStyle::Data});
    for (int i = 1; i < 16; ++i) plot.labels[i - 1] = std::to_string(i - 6);
    auto gridPixels = [&](GridLines grid) {
        plot.grid = grid;
        c->Draw(plot);
        const QImage img = c->Picture();
        const PlotArea a = c->PlotAreaTwips();
        int count = 0;
        for (int y = int(a.top / TwipsPerPixelY()) + 2; y < int(a.bottom / TwipsPerPixelY()) - 2; ++y)
            for (int x = int(a.left / TwipsPerPixelX()) + 2; x < int(a.right / TwipsPerPixelX()) - 2; ++x) {
                QRgb px = img.pixel(x, y);
                if (qGray(px) > 30 && qRed(px) == qGreen(px) && qGreen(px) == qBlue(px)) ++count;
            }
        return count;
    };
    EXPECT_EQ(gridPixels(GridLines::None), 0);
    const int both = gridPixels(GridLines::Both);
    EXPECT_GT(both, 200);
    EXPECT_GT(gridPixels(GridLines::Horizontal), 50);
    EXPECT_LT(gridPixels(GridLines::Horizontal), both);

    plot.grid = GridLines::None;
    c->Draw(plot);
    const QImage img = c->Picture();
    const PlotArea a = c->PlotAreaTwips();
    const double L = a.left / TwipsPerPixelX(), R = a.right / TwipsPerPixelX();
    const int tickRow = int(std::round(a.bottom / TwipsPerPixelY())) + 2;
    for (int i = 1; i <= 16; ++i) {
        const int x = int(std::round(L + (R - L) * (i - 1) / 15));
        EXPECT_EQ(qGray(img.pixel(x, tickRow)) > 100, i % 2 == 1) << "point " << i;
    }
}

// The last point's label is never written by the cumulative window: the chart continues the
// run of whole numbers. Labels too dense for the width are spaced out by doubling.
TEST(ChartTest, UnwrittenLastLabelContinuesTheRunAndDenseLabelsThinOut)
{
    auto plot = [](std::optional<std::string> last, int points, int every) {
        auto c = MakeChart(7575, 4390);
        PlotDescription d = Plot(points, PlotAreaRule::Cumulative);
        d.labelEvery = every;
        d.sets.push_back({std::vector<float>(points, 50.0f), 12, SeriesStyle::Data});
        for (int i = 1; i < points; ++i) d.labels[i - 1] = std::to_string(std::lround(-3 + (i - 1) * 15.0 / (points - 1)));
        d.labels[points - 1] = last;
        c->Draw(d);
        return c->Picture();
    };
    EXPECT_EQ(plot(std::nullopt, 16, 1), plot("12", 16, 1));
    EXPECT_NE(plot(std::nullopt, 16, 1), plot("", 16, 1));
    EXPECT_EQ(plot(std::nullopt, 31, 2), plot("12", 31, 2));

    // 321 points labelled at every point: ticks below the axis at every 2^k-th point only.
    auto c = MakeChart(9240, 4800);
    PlotDescription d = Plot(321, PlotAreaRule::Analysis);
    d.markerEvery = 10;
    d.range = ValueRange{0, 10};
    d.sets.push_back({std::vector<float>(321, 5.0f), 15, SeriesStyle::Data});
    for (int i = 1; i <= 321; ++i) d.labels[i - 1] = std::to_string(std::lround(-2 + (i - 1) * 0.05));
    c->Draw(d);
    const QImage img = c->Picture();
    const PlotArea a = c->PlotAreaTwips();
    const int tickRow = int(std::round(a.bottom / TwipsPerPixelY())) + 2;
    int ticks = 0;
    for (int x = 0; x < img.width(); ++x) ticks += qGray(img.pixel(x, tickRow)) > 100;
    EXPECT_GE(ticks, 6);
    EXPECT_LE(ticks, 25);
}

// Measured data: markers at every markerEvery-th point on a thin line; curves are bold lines.
TEST(ChartTest, MeasuredDataShowsMarkersAtEveryMarkerStep)
{
    auto c = MakeChart(9240, 4800);
    PlotDescription plot = Plot(321, PlotAreaRule::Analysis);
    plot.markerEvery = 10;
    plot.range = ValueRange{0, 100};
    plot.sets.push_back({std::vector<float>(321, 30.0f), 14, SeriesStyle::BoldLine});  // a curve
    plot.sets.push_back({std::vector<float>(321, 60.0f), 15, SeriesStyle::Data});      // measured data
    c->Draw(plot);
    const QImage img = c->Picture();
    const PlotArea a = c->PlotAreaTwips();
    const double L = a.left / TwipsPerPixelX(), R = a.right / TwipsPerPixelX();
    auto thickness = [&](const QColor& colour, int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y) n += Near(img.pixel(x, y), colour, 60);
        return n;
    };
    for (int i = 1; i <= 321; i += 10) {
        const double x = L + (R - L) * (i - 1) / 320;
        EXPECT_GE(thickness(Chart::PaletteColor(15), int(x)), 4) << "marker at point " << i;
        if (i < 321) {
            EXPECT_LE(thickness(Chart::PaletteColor(15), int(x + (R - L) / 64)), 1) << "between markers";
        }
    }
    EXPECT_GE(thickness(kYellow, int((L + R) / 2)), 2);
}

TEST(ChartTest, CopyPicturePutsThePictureOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    auto c = MakeChart(7575, 4395);
    PlotDescription plot = Plot(16, PlotAreaRule::Histogram);
    plot.bars = true;
    plot.sets.push_back({std::vector<float>(16, 0.0f), 12, SeriesStyle::Data});
    plot.sets[0].values[7] = 20;
    c->Draw(plot);
    EXPECT_EQ(clipboard->text(), "before");  // drawing alone leaves the clipboard
    c->CopyPicture();
    QImage copied = clipboard->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), c->Picture().size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), c->Picture().convertToFormat(QImage::Format_RGB32));

    // The chart drawn last owns the clipboard.
    auto other = MakeChart(5000, 3000);
    other->CopyPicture();  // never drawn: drawn first
    EXPECT_EQ(clipboard->image().size(), other->Picture().size());
    EXPECT_NE(clipboard->image().size(), c->Picture().size());
}

TEST(ChartTest, MouseEventsInTwipsFromTheTopLeftCorner)
{
    auto c = MakeChart(7575, 4395);
    std::vector<std::tuple<int, int, float, float>> downs, moves;
    int clicks = 0;
    QObject::connect(c.get(), &Chart::MouseDown,
                     [&](int b, int s, float x, float y) { downs.emplace_back(b, s, x, y); });
    QObject::connect(c.get(), &Chart::MouseMove,
                     [&](int b, int s, float x, float y) { moves.emplace_back(b, s, x, y); });
    QObject::connect(c.get(), &Chart::Click, [&] { ++clicks; });

    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers mods) {
        QMouseEvent e(type, at, c->mapToGlobal(at), button, held, mods);
        QCoreApplication::sendEvent(c.get(), &e);
    };
    send(QEvent::MouseMove, {100, 50}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    send(QEvent::MouseButtonPress, {120, 60}, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    send(QEvent::MouseMove, {130, 70}, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {130, 70}, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(clicks, 0);  // a right click is no Click
    send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    send(QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(clicks, 1);

    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(std::get<0>(moves[0]), 0);
    EXPECT_FLOAT_EQ(std::get<2>(moves[0]), float(100 * TwipsPerPixelX()));
    EXPECT_FLOAT_EQ(std::get<3>(moves[0]), float(50 * TwipsPerPixelY()));
    EXPECT_EQ(std::get<0>(moves[1]), 2);
    EXPECT_EQ(std::get<1>(moves[1]), 2);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(std::get<0>(downs[0]), 2);
    EXPECT_EQ(std::get<1>(downs[0]), 1);
    EXPECT_FLOAT_EQ(std::get<2>(downs[0]), float(120 * TwipsPerPixelX()));
    EXPECT_FLOAT_EQ(std::get<3>(downs[0]), float(60 * TwipsPerPixelY()));
    EXPECT_EQ(std::get<0>(downs[1]), 1);
}

}  // namespace
