/*
 * Computes the plot-area rectangle in twips for a chart of a given size, with one formula per
 * placement rule. The Cumulative and Probability rules return at once. Histogram and Analysis
 * share the top and bottom and differ only in the left and right edges.
 */
#include "plot/PlotDescription.h"

namespace dunmor {

PlotArea PlotAreaTwips(PlotAreaRule rule, double w, double h, double yAxisMin)
{
    switch (rule) {
    case PlotAreaRule::Cumulative:
        // For a 7575 x 4390 chart the scaled terms vanish, giving left 1365, top 570, right 6840
        // and bottom 3630.
        return {(w - 7575) * 0.0757 + 1365, (h - 4390) * 0.098 + 570, (w - 735) - (w - 7575) * 0.0743,
                (h - 760) - (h - 4390) * 0.05};
    case PlotAreaRule::Probability:
        return {(w - 7575) * 0.049 + 1500, (h - 4390) * 0.1005 + 555, (w - 735) - (w - 7575) * 0.065,
                (h - 775) - (h - 4390) * 0.05};
    case PlotAreaRule::Analysis:
    case PlotAreaRule::Histogram: break;
    }
    PlotArea a;
    a.top = (h - 4390) * 0.098 + 570;
    a.bottom = h - 760 - (h - 4390) * 0.05;
    if (rule == PlotAreaRule::Analysis) {
        const double margin = (w - 9240) * 0.079;
        a.left = margin + (yAxisMin == 0 ? 1320 : 1430);
        a.right = w - 840 - margin;
    } else {
        a.left = (w - 7575) * 0.075 + 1155;
        a.right = w - 610 - (w - 7575) * 0.08;
    }
    return a;
}

}  // namespace dunmor
