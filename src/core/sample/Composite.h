#pragma once
// Composite of several data files: class weights added file by file, then normalised.
#include <string>

#include "common/RunError.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Classes of the grid a data file is read on: 26 for a name ending in ".sdf" (any case),
// 51 for any other.
int CompositeGridOf(const std::string& path);

// Throws RunError(kNotDataFile) when the file holds a text of which not one record reads as
// a data file's, judged as opening a data file judges it. A file that cannot be read passes:
// adding it then fails with the reason.
void CheckCompositeFile(const std::string& path);

// Adds one data file: its title record into title and sample, then ndat records of two
// numbers: phi(i) := the first, wt(i) += the second times the multiplier. The rest of the
// file is not read. Throws RunError (kNotDataFile for a file that is none, EndOfFileError
// when the file holds too few records); a file that fails adds nothing.
void AddCompositeFile(SampleDoc& doc, const std::string& path, float multiplier);

// A set-up that ended without a composite: the weights, the totals, the title and sample
// read and the count of files dropped, and the grid chosen last (if any) set up afresh, so
// that the document is the empty sample that the edit view shows.
void DropComposite(SampleDoc& doc);

// The report of a failed file: "CompData error: " and the description, with the hint about
// the earlier layout when the file ended too early.
std::string CompositeErrorText(const RunError& error);

// The weights to percent of their sum, then wtot and cumwt as running sums. Throws "Division
// by zero" (weights unchanged, totals rebuilt) when the sum is 0.
void FinishComposite(SampleDoc& doc);

// "Composite of " + n + " samples".
std::string CompositeCaption(int ncomp);

}  // namespace dunmor
