#pragma once
// The document steps of starting an analysis. Reporting follows the rule in analysis/Models.h.
#include "common/Reporter.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Turns the class weights into percentages of wtot, sets wtot to 100 and rebuilds cumwt as
// their running sum; interpolates the curve (Spline); sets every fraction 1..npop to 1 unless
// bskipls is 1 (fractions read from a file stay); sets bshowdat to 1. A failing Spline shows
// "Spline error:", two line breaks and the description, and the analysis goes on with the grid
// as far as it was written. Throws RunError ("Division by zero" for a wtot of 0) before any
// change; the caller shows "Calculate error:", two line breaks and the description. On
// return the caller runs the fit. Returns whether the curve was interpolated (the spline
// save command is then enabled).
bool CalculateCore(SampleDoc& doc, Reporter& reporter);

}  // namespace dunmor
