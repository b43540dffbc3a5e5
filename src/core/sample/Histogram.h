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

}  // namespace dunmor
