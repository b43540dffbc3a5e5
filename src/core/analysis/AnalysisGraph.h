#pragma once
// The analysis chart without the chart: the plot of the data, subpopulation, composite and
// subtraction curves over 16 phi from the coarse bin, its y range, the curve buttons and
// their show flags, the pointer read-out, and the coarse-bin scroll bar. The window hands
// the plot to the chart and applies the other results.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/PlotDescription.h"
#include "sample/SampleDoc.h"

namespace dunmor {

inline constexpr int kPlotPoints = 321;    // 320 steps of 0.05 phi: 16 phi
inline constexpr int kPlotStartCap = 200;  // the last plotted index k0 + 320 stays <= 520

// The curves in their chart order after the label set.
enum class CurveId { Labels, Pop1, Pop2, Pop3, Pop4, Pop5, Pop6, Composite, Subtraction, Data };

int CurveColor(CurveId curve);  // the chart's 16-colour index
// The data curve shows as measured data, the others (and the label set's zero line) bold.
SeriesStyle CurveStyleOf(CurveId curve);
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

// One complete drawing of the analysis chart: a line chart of kPlotPoints points from the
// first plotted grid index, the label set first (zeros, labelled with gphi formatted "0",
// one label a phi) and then one set per shown curve in CurveId order; the range of Axes.
// text2, text3: the title and sample name as their text boxes show them.
PlotDescription PlotSpline(const SampleDoc& doc, std::string_view text2, std::string_view text3);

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

// The pointer read-out.
struct PointerReadout {
    bool inside = false;     // cross-hair pointer and the tip; else default pointer, empty tip
    std::string toolTip;
};
// Mouse move at X twips over a chart W twips wide drawn with the lowest value yAxisMin: stores
// phicur (also outside the plotted range) and gives the tip "Phi = 2.00 <X> (0.250 mm)".
PointerReadout PointerMove(SampleDoc& doc, float X, double chartWidth, double yAxisMin);
// The size part of the tip, " (... mm)" or " (... nm)", for phi.
std::string SizeText(float phi);
// X as the tip shows it: plain number form.
std::string PlainNumber(float value);

// The coarse-bin scroll bar's change: the value to write into HScroll2 (then PlotSpline and
// HScroll1 back to 0), or none when the value is 0 or the analysis view is hidden.
std::optional<int> CoarseBinScroll(int value, bool analysisViewShown);


}  // namespace dunmor
