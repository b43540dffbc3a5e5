/*
 * Turns the class data handed to the cumulative-curve window into what it shows, keeping no state
 * between calls. LoadCumulative makes the copy. PlotWindowFor picks the plotted classes and the
 * settings tied to 26 or 51 classes. CurvePlot and ProbabilityPlot build both charts on one shared
 * frame. The read-outs map a mouse position back to phi and weight through the chart's plot area,
 * and LayOutCumulative places the controls.
 */
#include "output/CumulativeCurve.h"

#include <algorithm>
#include <cmath>

#include "common/Format.h"
#include "output/Probability.h"

namespace dunmor {

CumulativeData LoadCumulative(int count, const std::array<float, 52>& aphi,
                              const std::array<float, 52>& awt, float phiorg)
{
    CumulativeData d;
    // A count above 51 is cut to 51 and a negative one to 0, so the loop never reads past the
    // 52-entry arrays; index 0 and classes past ncum stay 0.
    d.ncum = std::clamp(count, 0, 51);
    d.phiorg = phiorg;
    for (int i = 1; i <= d.ncum; ++i) {
        d.cphi[i] = aphi[i];
        d.ccum[i] = awt[i];
        d.cprob[i] = Prob(d.ccum[i]);
    }
    return d;
}

PlotWindow PlotWindowFor(const CumulativeData& data)
{
    // Only exactly 51 classes selects the half-phi settings; any other count, 0 included, takes
    // the 16-point ones.
    const bool half = data.ncum == 51;
    PlotWindow w;
    w.first = 1;
    // Point 1 is the first class whose phi equals phiorg exactly, else class 1. With 51 classes
    // and phiorg at class 5, points 1..31 are classes 5..35.
    for (int i = 1; i <= data.ncum; ++i) {
        if (data.cphi[i] == data.phiorg) {
            w.first = i;
            break;
        }
    }
    w.points = half ? 31 : 16;
    w.labelEvery = half ? 2 : 1;
    w.prop44Dat = 1;
    w.prop44Prob = half ? 2 : 1;
    w.curveColor = half ? 10 : 12;
    return w;
}

bool HasPointLabel(const PlotWindow& window, int point) { return point >= 1 && point < window.points; }

std::string PointLabel(const CumulativeData& data, const PlotWindow& window, int point)
{
    if (!HasPointLabel(window, point)) return "";
    return Format(data.cphi[window.ClassOf(point)], "0");
}

std::vector<float> CurveValues(const CumulativeData& data, const PlotWindow& window,
                               int yAxisStyle)
{
    std::vector<float> y;
    for (int n = 1; n <= window.points; ++n) {
        float v = data.ccum[window.ClassOf(n)];
        if (yAxisStyle == kYAxisLog) {
            // On the log axis 0 becomes 0.01001 and 100.5 becomes 99.999; values strictly between
            // pass unchanged, as does every value on the arithmetic axis.
            if (v <= 0.01f) v = 0.01001f;
            else if (v >= 100) v = 99.999f;
        }
        y.push_back(v);
    }
    return y;
}

std::vector<float> GuidePercents(bool showGrid, bool statistical)
{
    if (!showGrid) return {};
    if (statistical) return {5, 16, 25, 75, 84, 95};
    return {1, 2, 5, 10, 20, 30, 40, 60, 70, 80, 90, 95, 98, 99};
}

ProbPlot ProbPlotFor(const CumulativeData& data, const PlotWindow& window, bool showGrid,
                     bool statistical)
{
    ProbPlot p;
    for (float percent : GuidePercents(showGrid, statistical)) p.guideLevels.push_back(Prob(percent));
    p.gridStyle = showGrid ? 3 : 0;
    // Guides take sets 1..n and the data the next set: the statistical grid's 6 guides give 7 sets
    // with the data as set 7; without the grid the data is set 1.
    p.numSets = static_cast<int>(p.guideLevels.size()) + 1;
    p.dataSet = p.numSets;
    for (int n = 1; n <= window.points; ++n) p.dataValues.push_back(data.cprob[window.ClassOf(n)]);
    return p;
}

namespace {

// The frame both charts share: labels, title, range and the plot-area rule.
PlotDescription CumulativeFrame(const CumulativeData& data, const PlotWindow& window, bool showGrid,
                                const std::string& title, PlotAreaRule area)
{
    PlotDescription p;
    p.title = title;
    p.labels.clear();
    for (int n = 1; n <= window.points; ++n) {
        if (HasPointLabel(window, n))
            p.labels.emplace_back(PointLabel(data, window, n));
        else
            p.labels.emplace_back(std::nullopt);
    }
    p.labelEvery = window.labelEvery;
    p.range = ValueRange{0, 100};
    p.grid = showGrid ? GridLines::Both : GridLines::None;
    p.area = area;
    p.sets.clear();
    return p;
}

}  // namespace

PlotDescription CurvePlot(const CumulativeData& data, bool showGrid, bool arithmetic, const std::string& title)
{
    const PlotWindow w = PlotWindowFor(data);
    PlotDescription p = CumulativeFrame(data, w, showGrid, title, PlotAreaRule::Cumulative);
    p.axis = arithmetic ? ValueAxis::Arithmetic : ValueAxis::Logarithmic;
    p.markerEvery = w.prop44Dat;
    p.sets.push_back({CurveValues(data, w, CurveYAxisStyle(arithmetic)), w.curveColor, SeriesStyle::Data});
    return p;
}

PlotDescription ProbabilityPlot(const CumulativeData& data, bool showGrid, bool statistical,
                                const std::string& title)
{
    const PlotWindow w = PlotWindowFor(data);
    const ProbPlot plot = ProbPlotFor(data, w, showGrid, statistical);
    PlotDescription p = CumulativeFrame(data, w, plot.gridStyle == 3, title, PlotAreaRule::Probability);
    p.axis = ValueAxis::Probability;
    p.markerEvery = w.prop44Prob;
    // Each guide is a flat series of window.points copies of its level, pushed before the data so
    // the data is the last set, as ProbPlotFor numbers it.
    for (float level : plot.guideLevels)
        p.sets.push_back({std::vector<float>(w.points, level), kGuideColor, SeriesStyle::Line});
    p.sets.push_back({plot.dataValues, w.curveColor, SeriesStyle::Data});
    return p;
}

namespace {

// Where the x axis of a chart runs from phiorg to phiorg + 15, in twips, for its width W.
double PhiAt(double X, double x0, double x1, double phiorg)
{
    // X at x0 gives phiorg and X at x1 gives phiorg + 15; halfway gives phiorg + 7.5. X is not
    // clamped, so positions outside the area give phi outside that span.
    return phiorg + 15 * (X - x0) / (x1 - x0);
}

}  // namespace

Readout CurveReadout(float X, float Y, float W, float H, float phiorg, bool logAxis)
{
    const PlotArea a = PlotAreaTwips(PlotAreaRule::Cumulative, W, H);
    const double x0 = a.left, x1 = a.right, y0 = a.top, y1 = a.bottom;
    Readout r;
    // A chart too small to have a plot area has no read-out.
    if (x1 == x0 || y1 == y0) return r;
    const double phi = PhiAt(X, x0, x1, phiorg);
    // The top of the area reads 100 and the bottom 0. On the log axis v/25 - 2 spreads this over
    // four decades: v = 0 gives 0.01, 50 gives 1 and 100 gives 100.
    double v = 100 - 100 * (Y - y0) / (y1 - y0);
    if (logAxis) v = std::pow(10.0, v / 25 - 2);
    r.phi = static_cast<float>(phi);
    r.value = static_cast<float>(v);
    // The crosshair is limited to half a phi and one percent beyond the plotted range; outside it
    // phi and value are still filled but the tooltip stays empty.
    if (phi >= phiorg - 0.5 && phi <= phiorg + 15.5 && v >= -1 && v <= 101) {
        r.crosshair = true;
        r.tooltip = "Phi = " + Format(r.phi, "0.00") + "; Wt% = " + Format(r.value, "0.000");
    }
    return r;
}

Readout ProbReadout(float X, float Y, float W, float H, float phiorg)
{
    const PlotArea a = PlotAreaTwips(PlotAreaRule::Probability, W, H);
    const double x0 = a.left, x1 = a.right, y0 = a.top, y1 = a.bottom;
    Readout r;
    if (x1 == x0 || y1 == y0) return r;
    const double phi = PhiAt(X, x0, x1, phiorg);
    // z runs from 3.09 at the top to -3.09 at the bottom. For negative z the weight is 100 minus
    // the weight at -z, so Erf only gets non-negative arguments.
    const double z = 3.09 - 6.18 * (Y - y0) / (y1 - y0);
    const double root2 = std::sqrt(2.0);
    const double wt = z >= 0 ? 100 * (0.5 + Erf(z / root2) / 2)
                             : 100 - 100 * (0.5 + Erf(-z / root2) / 2);
    r.crosshair = true;
    r.phi = static_cast<float>(phi);
    r.value = static_cast<float>(wt);
    r.tooltip = "Phi = " + Format(r.phi, "0.00") + "; Wt% = " + Format(r.value, "0.00");
    return r;
}

CumulativeLayout LayOutCumulative(float histWidth, float histHeight, const Rect& mainWindow)
{
    // Designed places and sizes of the controls that move (twips).
    constexpr float kGraphLeft = 60, kGraphTop = 60;
    constexpr float kCloseWidth = 700, kPrintWidth = 700, kStatsWidth = 975, kButtonHeight = 375;
    const float W = histWidth, H = histHeight;
    CumulativeLayout l;
    l.graphDat = {kGraphLeft, kGraphTop, W, H};
    l.graphProb = l.graphDat;
    l.window.width = W + 240;
    l.window.height = H + kButtonHeight + 800;
    // The buttons line up on the graph's right edge and chain leftward with 120-twip gaps, so
    // Print and Stats need cmdClose set first. With W 5000 and H 3000, Close sits at 4360, Print
    // at 3540 and Stats at 2445, all at top 3180.
    l.cmdClose = {kGraphLeft + W - kCloseWidth, kGraphTop + H + 120, kCloseWidth, kButtonHeight};
    l.cmdPrint = {l.cmdClose.left - kPrintWidth - 120, l.cmdClose.top, kPrintWidth, kButtonHeight};
    l.cmdStats = {l.cmdPrint.left - kStatsWidth - 120, l.cmdClose.top, kStatsWidth, kButtonHeight};
    l.frame1Top = l.cmdClose.top - 120;
    l.hscroll1Top = l.cmdClose.top + 60;
    l.chkGridTop = l.frame1Top + 60;
    l.chkStatsTop = l.frame1Top + 360;
    // Centring uses half the size difference, so a main window smaller than this one puts it left
    // of or above the main window's corner.
    l.window.left = mainWindow.left + (mainWindow.width - l.window.width) / 2;
    l.window.top = mainWindow.top + (mainWindow.height - l.window.height) / 2;
    return l;
}

}  // namespace dunmor
