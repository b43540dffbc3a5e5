#pragma once
// Composite of several data files: class weights added file by file, then normalised.
#include <string>

#include "common/RunError.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Classes of the grid a data file is read on: 26 for a name ending in ".sdf" (any case),
// 51 for any other.
int CompositeGridOf(const std::string& path);

// Adds one data file: its title record into title and sample, then ndat records of two
// numbers: phi(i) := the first, wt(i) += the second times the multiplier. The rest of the
// file is not read. Throws RunError (EndOfFileError when the file holds too few records).
void AddCompositeFile(SampleDoc& doc, const std::string& path, float multiplier);

// The report of a failed file: "CompData error: " and the description, with the hint about
// the earlier layout when the file ended too early.
std::string CompositeErrorText(const RunError& error);

// The weights to percent of their sum, then wtot and cumwt as running sums. Throws "Division
// by zero" (weights unchanged, totals rebuilt) when the sum is 0.
void FinishComposite(SampleDoc& doc);

// "Composite of " + n + " samples".
std::string CompositeCaption(int ncomp);

}  // namespace dunmor
