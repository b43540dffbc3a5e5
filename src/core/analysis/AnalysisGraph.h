#pragma once
// The analysis chart without the chart: the plot of the data, subpopulation, composite and
// subtraction curves over 16 phi from the coarse bin, its y range, the curve buttons and
// their show flags, the pointer read-out, and the coarse-bin scroll bar. The window writes
// the plot to the chart (in the order ChartWrites gives) and applies the other results.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sample/SampleDoc.h"

namespace dunmor {

inline constexpr int kPlotPoints = 321;    // 320 steps of 0.05 phi: 16 phi
inline constexpr int kPlotStartCap = 200;  // the last plotted index k0 + 320 stays <= 520

// The curves in their chart order after the label set.
enum class CurveId { Labels, Pop1, Pop2, Pop3, Pop4, Pop5, Pop6, Composite, Subtraction, Data };
inline CurveId PopCurve(int k) { return static_cast<CurveId>(k); }  // k = 1..6

struct CurveStyle {
    int prop41, prop33, prop34;
    bool operator==(const CurveStyle&) const = default;
};
inline constexpr CurveStyle kCurveLineStyle{0, 0, 1};
inline constexpr CurveStyle kCurveDataStyle{1, 2, 0};  // measured data

int CurveColor(CurveId curve);       // the chart's 16-colour index
CurveStyle CurveStyleOf(CurveId curve);
// The show flag of a curve (bshowdat, bshowpop(k), bshowcomp, bshowsub); none for Labels.
int* ShowFlag(SampleDoc& doc, CurveId curve);
int ShowFlag(const SampleDoc& doc, CurveId curve);

// The y range: the lowest subtraction value (or 0) unrounded, and the highest value of the
// data, composite and subpopulation 1..npop curves over the whole grid, shown or not, raised
// to a multiple of 10 from 10 to 100.
struct AxisRange {
    float yAxisMin = 0;
    float yAxisMax = 10;
};
AxisRange Axes(const SampleDoc& doc);

// The first plotted grid index: the first point at phiorg exactly, or 200 when there is none
// or it lies beyond 200.
int PlotStart(const SampleDoc& doc);

struct PlotSet {
    CurveId curve = CurveId::Labels;
    int color = 15;
    CurveStyle style = kCurveLineStyle;
    std::vector<float> values;   // kPlotPoints values: grid points k0 .. k0 + 320
};

// One complete drawing of the analysis chart.
struct SplinePlot {
    int prop6 = 9;
    std::string graphTitle;       // text of Text2 & ": " & text of Text3
    int prop44 = 10;
    AxisRange axes;
    int numSets = 1;              // the label set plus one per shown curve
    int numPoints = kPlotPoints;
    int k0 = kPlotStartCap;
    std::vector<std::string> labels;  // LabelText of each point of set 1: gphi formatted "0"
    std::vector<PlotSet> sets;        // sets[0] is the label set (values 0)
    std::array<int, 2> drawModes{2, 4};
};
// text2, text3: the title and sample name as their text boxes show them.
SplinePlot PlotSpline(const SampleDoc& doc, std::string_view text2, std::string_view text3);

// One write to the chart: a number or a text property, in the order the chart receives them.
struct ChartWrite {
    std::string property;   // prop6, GraphTitle, prop44, YAxisMin, YAxisMax, NumSets,
                            // NumPoints, ThisSet, ThisPoint, ColorData, prop41, prop33,
                            // prop34, GraphData, LabelText, DrawMode
    double number = 0;
    std::string text;       // GraphTitle and LabelText
    bool isText = false;
};
// The writes of a plot: prop6, GraphTitle, prop44, YAxisMin, YAxisMax, NumSets, NumPoints;
// per set ThisSet, and per point ThisPoint, ColorData, prop41, prop33, prop34, then
// GraphData (and LabelText on set 1); DrawMode 2, then 4.
std::vector<ChartWrite> ChartWrites(const SplinePlot& plot);

// The curve buttons and their captions, tool tips and enabling.
enum class CurveButton { Data, Pop1, Pop2, Pop3, Pop4, Pop5, Pop6, Composite, Subtraction, Clear };
inline constexpr int kCurveButtons = 10;

struct ControlTexts {
    const char* name;      // control and object name
    const char* caption;
    const char* toolTip;
};
// The ten curve buttons in CurveButton order.
const std::array<ControlTexts, kCurveButtons>& CurveButtonTexts();
// The statistics and return buttons of the view.
inline constexpr ControlTexts kCmdStatsTexts{"cmdStats", "Log Normal Statistics",
                                             "Show statistics of spline curve"};
inline constexpr ControlTexts kCmdCalcretTexts{"cmdCalcret", "Edit Data",
                                               "Close analysis window"};
inline constexpr const char* kScrollDataLabel = "Scroll Data";

// The popup menu of the chart.
inline constexpr const char* kMnuFitCaption = "&Fit";
inline constexpr const char* kMnuFitAddCaption = "&Add Subpopulation";
inline constexpr const char* kMnuFitDeleteCaption = "&Delete Subpopulation";
inline constexpr const char* kMnuFitCancelCaption = "&Cancel";
inline constexpr int kPopupButton = 2;  // the right button opens the popup menu

// Data and Clear are always enabled; Pop k when k <= npop, Subtraction when npop > 0,
// Composite when npop > 1.
bool CurveButtonEnabled(CurveButton button, int npop);

// A click on a curve button: toggles its flag (0 becomes 1, anything else 0); Clear sets all
// nine flags to 0. The window then calls PlotSpline.
void CurveButtonClick(SampleDoc& doc, CurveButton button);
void ClearCurves(SampleDoc& doc);

// The pointer read-out. Plot-area edges in twips for a chart W twips wide.
struct PlotEdges {
    double left = 0, right = 0;
};
PlotEdges ReadoutEdges(double chartWidth, double yAxisMin);

struct PointerReadout {
    bool inside = false;     // cross-hair pointer and the tip; else default pointer, empty tip
    std::string toolTip;
};
// Mouse move at X twips over a chart W twips wide whose YAxisMin reads yAxisMin: stores
// phicur (also outside the plotted range) and gives the tip "Phi = 2.00 <X> (0.250 mm)".
PointerReadout PointerMove(SampleDoc& doc, float X, double chartWidth, double yAxisMin);
// The size part of the tip, " (... mm)" or " (... nm)", for phi.
std::string SizeText(float phi);
// X as the tip shows it: plain number form.
std::string PlainNumber(float value);

// The coarse-bin scroll bar's change: the value to write into HScroll2 (then PlotSpline and
// HScroll1 back to 0), or none when the value is 0 or the analysis view is hidden.
std::optional<int> CoarseBinScroll(int value, bool analysisViewShown);

// "Log Normal Statistics": clears bCum and gives what Display receives, in its order.
struct StatsDisplayArgs {
    std::string title, sample;
    float md, sigphi, skg, mz, qdphi, sigi, skqphi, ski, kg;
};
StatsDisplayArgs OpenStatistics(SampleDoc& doc);

}  // namespace dunmor
