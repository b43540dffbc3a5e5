#pragma once
// One complete drawing of a chart: its sets of points with their colours and styles, the
// labels under the points, the title, the value axis and its range, the grid and the rule
// that places the plot area. The core builds it for each chart; the chart control draws it.
#include <optional>
#include <string>
#include <vector>

namespace dunmor {

// Plot-area edges in twips from the chart's top-left corner.
struct PlotArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where a chart puts its plot area. The pointer read-outs invert the same formulas, so the
// phi under the pointer is the phi drawn there.
enum class PlotAreaRule { Histogram, Analysis, Cumulative, Probability };

// The plot area of a chart width x height twips. yAxisMin is the analysis chart's lowest
// value: its left edge moves right when the range goes below zero (room for the sign).
PlotArea PlotAreaTwips(PlotAreaRule rule, double width, double height, double yAxisMin = 0);

// Arithmetic follows the range; logarithmic always runs 0.01 to 100; probability values are
// positions 0..100 on a probability axis.
enum class ValueAxis { Arithmetic, Logarithmic, Probability };

enum class GridLines { None, Horizontal, Vertical, Both };

// Data: markers on a thin joining line; Line: a thin line; BoldLine: a bold line.
enum class SeriesStyle { Data, Line, BoldLine };

struct PlotSeries {
    std::vector<float> values;  // one per point
    int colour = 15;            // 0..15, the usual 16-colour palette
    SeriesStyle style = SeriesStyle::Data;
    bool operator==(const PlotSeries&) const = default;
};

struct ValueRange {
    double min = 0;
    double max = 100;
    bool operator==(const ValueRange&) const = default;
};

struct PlotDescription {
    std::string title;
    // One per point, so also the number of points. A label left out continues a run of whole
    // numbers before it (the last point of a phi axis reads one more than the one before).
    std::vector<std::optional<std::string>> labels{std::nullopt};
    // Labels (with their ticks and grid lines) at points 1, 1 + n, 1 + 2n, ...; the chart
    // doubles the spacing when they would run into each other.
    int labelEvery = 1;
    std::vector<PlotSeries> sets{PlotSeries{{0.0f}}};
    bool bars = false;    // a bar per point in its slot, else points from edge to edge
    int markerEvery = 1;  // Data sets mark every n-th point, from the first
    ValueAxis axis = ValueAxis::Arithmetic;
    std::optional<ValueRange> range;  // the arithmetic range; none: follows the data
    GridLines grid = GridLines::None;
    PlotAreaRule area = PlotAreaRule::Histogram;

    int Points() const { return static_cast<int>(labels.size()); }
    double YAxisMin() const { return range ? range->min : 0; }
    PlotArea AreaTwips(double width, double height) const { return PlotAreaTwips(area, width, height, YAxisMin()); }
    bool operator==(const PlotDescription&) const = default;
};

}  // namespace dunmor
