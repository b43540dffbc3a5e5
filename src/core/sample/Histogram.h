#pragma once
// The weight histogram of the edit view: one bar per class over 15 phi from the coarse bin.
#include <string>

#include "plot/PlotDescription.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// The histogram for a chart chartWidth twips wide (wider charts get more blanks before each
// label, and a full-phi chart over 9000 twips a label on every bar), with or without grid
// lines, titled title. Bar n shows class phiorg + n - 1 steps (0 beyond the last class).
PlotDescription HistogramPlot(const SampleDoc& doc, double chartWidth, bool showGrid, const std::string& title);

// The pointer at fraction r of the plot area's width (0 at its left edge, 1 at its right):
// phicur, the phi under it, from the coarse bin. Returns whether it lies over the bars, from
// half a class before the coarse bin to 15 phi after it.
bool PointHistogram(SampleDoc& doc, double r);

// The class whose bar holds phicur (phi(i - 1) <= phicur < phi(i), i from 2), kept in icur
// and returned; 0, with icur left as it was, when no bar holds it.
int PointedClass(SampleDoc& doc);

}  // namespace dunmor
