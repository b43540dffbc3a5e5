#pragma once
// The spline file ("ssf" full phi, "ssh" half phi): one curve of the analysis graph on the
// 521-point grid with the parameters of the subpopulations it belongs to.
#include <string>
#include <string_view>

#include "sample/FileReading.h"
#include "sample/SampleDoc.h"

namespace dunmor {

struct WriteLimit;

// Phi values read back from text are compared within this tolerance, well below the 0.05 step
// of the grid, so every record the writer writes is recognised and placed.
inline constexpr float kGridTolerance = 0.005f;

// How many of the nine show flags (data, six subpopulations, composite, subtraction) are set.
int ShownCurveCount(const SampleDoc& doc);

// The file text for the one curve shown (or none): title, 521 grid records (an empty value
// field when no curve is shown), model record with the number of parameter sets, those sets'
// mode and fraction records, limits.
std::string SplineFileText(const SampleDoc& doc);
void WriteSplineFile(const SampleDoc& doc, const std::string& path, WriteLimit* limit = nullptr);

// Reads a spline file's text onto the grid (ndat, nstep, phioff, gphi) that the grid option
// set up. Without a title record the classes are rebuilt from an empty curve; later
// unreadable fields are passed over. Grid values go to the grid point of the same phi
// (negative values as 0); the classes are taken from grid points 1 + (v - 1) nstep. A
// subpopulation count outside 0..6 is not taken, nor anything after it, and is told in the
// result's failure.
FileReading ReadSplineText(SampleDoc& doc, std::string_view text);
// The same from a file; throws RunError when the file cannot be opened (nothing read).
FileReading ReadSplineFileInto(SampleDoc& doc, const std::string& path);

inline constexpr const char* kNotSplineFile = "This file is not a spline file.";

}  // namespace dunmor
