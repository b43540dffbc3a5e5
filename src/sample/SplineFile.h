#pragma once
// The spline file ("ssf" full phi, "ssh" half phi): one curve of the analysis graph on the
// 521-point grid with the parameters of the subpopulations it belongs to.
#include <string>

#include "sample/SampleDoc.h"

namespace dunmor {

// Phi values read back from text are compared within this tolerance, well below the 0.05 step
// of the grid, so every record the writer writes is recognised and placed.
inline constexpr float kGridTolerance = 0.005f;

// How many of the nine show flags (data, six subpopulations, composite, subtraction) are set.
int ShownCurveCount(const SampleDoc& doc);

// The file text for the one curve shown (or none): title, 521 grid records (an empty value
// field when no curve is shown), model record with the number of parameter sets, those sets'
// mode and fraction records, limits.
std::string SplineFileText(const SampleDoc& doc);
void WriteSplineFile(const SampleDoc& doc, const std::string& path);

// Reads a spline file onto the grid (ndat, nstep, phioff, gphi) that the grid option set up.
// Throws RunError when the file cannot be opened (nothing read). Without a title record the
// classes are rebuilt from an empty curve; later unreadable fields are passed over. Grid
// values go to the grid point of the same phi (negative values as 0); the classes are taken
// from grid points 1 + (v - 1) nstep.
void ReadSplineFileInto(SampleDoc& doc, const std::string& path);

}  // namespace dunmor
