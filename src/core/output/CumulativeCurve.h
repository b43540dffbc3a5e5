#pragma once
// What the cumulative-curve window shows, without the window: its copy of the class data,
// the 15-phi window of plotted classes, the values of each plot, the guide lines of the
// probability chart, the cursor read-outs and the layout at load.
#include <array>
#include <string>
#include <vector>

#include "plot/PlotDescription.h"

namespace dunmor {

// The window's data, indexed from 1 like the document's arrays.
struct CumulativeData {
    int ncum = 0;                    // classes: 26 or 51
    float phiorg = 0;                // coarse bin: phi of the first plotted class
    std::array<float, 52> cphi{};    // class phi
    std::array<float, 52> ccum{};    // cumulative weight
    std::array<float, 52> cprob{};   // Prob(ccum), the position on the probability axis
};

// Copies classes 1..count (at most 51) and puts each on the probability scale. The total
// weight handed to the window is not used and so not taken here.
CumulativeData LoadCumulative(int count, const std::array<float, 52>& aphi,
                              const std::array<float, 52>& awt, float phiorg);

// The classes a plot shows and the chart settings that go with the class grid.
struct PlotWindow {
    int first = 1;         // class of point 1: the first class at phiorg, else 1
    int points = 16;       // 31 with 51 classes, else 16
    int labelEvery = 1;    // 2 with 51 classes (whole-phi labels only), else 1
    int prop44Dat = 1;     // prop44 of the arithmetic/logarithmic chart
    int prop44Prob = 1;    // prop44 of the probability chart: 2 with 51 classes, else 1
    int curveColor = 12;   // ColorData of the curve: 10 with 51 classes, else 12

    int ClassOf(int point) const { return first + point - 1; }  // point counted from 1
};
PlotWindow PlotWindowFor(const CumulativeData& data);

// Label of point n (from 1): the class phi formatted "0"; the last point has none, and
// HasPointLabel says so.
bool HasPointLabel(const PlotWindow& window, int point);
std::string PointLabel(const CumulativeData& data, const PlotWindow& window, int point);

// The y axis of the arithmetic or logarithmic plot.
inline constexpr int kYAxisArithmetic = 6;
inline constexpr int kYAxisLog = 7;
inline int CurveYAxisStyle(bool arithmetic) { return arithmetic ? kYAxisArithmetic : kYAxisLog; }

// The cumulative weight of each point (index 0 is point 1). On the logarithmic axis (the
// chart's axis style read back is 7) values of 0.01 or less plot at 0.01001 and values of
// 100 or more at 99.999.
std::vector<float> CurveValues(const CumulativeData& data, const PlotWindow& window,
                               int yAxisStyle);

// The guide percents of the probability chart: none without the grid; 5, 16, 25, 75, 84, 95
// with "Statistical"; else the fourteen from 1 to 99.
std::vector<float> GuidePercents(bool showGrid, bool statistical);

// The probability chart's data sets: guides first (set j is guide j, a horizontal line at
// Prob of its percent), the data last.
struct ProbPlot {
    int numSets = 1;              // guides + 1
    int gridStyle = 0;            // 3 with the grid, else 0
    std::vector<float> guideLevels;  // Prob of each guide percent
    int dataSet = 1;              // the set of the data: the last
    std::vector<float> dataValues;   // cprob of each point
};
inline constexpr int kGuideColor = 15;
ProbPlot ProbPlotFor(const CumulativeData& data, const PlotWindow& window, bool showGrid,
                     bool statistical);

// The two charts as drawn, titled title: the arithmetic (or logarithmic) chart of the
// cumulative weight, and the probability chart with its guides. Both are line charts of the
// plot window's points, labelled by PointLabel (the last point left to the chart), with the
// data as measured data.
PlotDescription CurvePlot(const CumulativeData& data, bool showGrid, bool arithmetic, const std::string& title);
PlotDescription ProbabilityPlot(const CumulativeData& data, bool showGrid, bool statistical,
                                const std::string& title);

// The cursor read-outs. X, Y: the mouse in twips in the chart; W, H: the chart's size.
struct Readout {
    bool crosshair = false;
    float phi = 0;
    float value = 0;
    std::string tooltip;  // empty with the default pointer
};
// Arithmetic or logarithmic chart: a crosshair and "Phi = 0.00; Wt% = 0.000" within phi
// phiorg - 0.5 .. phiorg + 15.5 and value -1 .. 101, else the default pointer and no tip.
Readout CurveReadout(float X, float Y, float W, float H, float phiorg, bool logAxis);
// Probability chart: always a crosshair and "Phi = 0.00; Wt% = 0.00".
Readout ProbReadout(float X, float Y, float W, float H, float phiorg);

// Places in twips at load, from the size of the main window's histogram (W x H), the main
// window's place and size, and the buttons' designed widths and height.
struct Rect { float left = 0, top = 0, width = 0, height = 0; };
struct CumulativeLayout {
    Rect window;     // the window itself, centred over the main window
    Rect graphDat, graphProb;
    Rect cmdClose, cmdPrint, cmdStats;
    float frame1Top = 0, hscroll1Top = 0, chkGridTop = 0, chkStatsTop = 0;
};
CumulativeLayout LayOutCumulative(float histWidth, float histHeight, const Rect& mainWindow);

}  // namespace dunmor
