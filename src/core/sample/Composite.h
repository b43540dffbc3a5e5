#pragma once
// Composite of several data files: class weights added file by file, then normalised.
#include <string>

#include "common/Reporter.h"
#include "common/RunError.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// The file name box of a finished composite.
inline constexpr const char* kCompositeFileName = "COMP";

// A set-up begun on the reset document: weighted (icomp 1) or not (icomp 0), no file yet.
void StartComposite(SampleDoc& doc, bool weighted);

// What became of a data file chosen for the composite.
enum class CompositeOffer {
    Refused,       // reported; nothing of it taken, and the set-up goes on with the next file
    WeightWanted,  // weighted set-up: listed by name, taken once WeighCompositeFile gives its weight
    Taken,         // listed, counted and its grid set up: AddCompositeFile reads it, once
};

// A data file chosen for the composite (icomp 0 non-weighted, 1 weighted); `name` is its name
// without folder, as the list shows it. A file that is no data file (CompositeErrorText,
// information box) or one of another grid than the files taken (exclamation box) is reported
// through `reporter` and refused. Otherwise its name goes on complist, followed by three blanks
// when non-weighted, whose file is then taken at once.
CompositeOffer OfferCompositeFile(SampleDoc& doc, const std::string& path, const std::string& name,
                                  Reporter& reporter);

// The weight given for the file that waits in a weighted set-up: "=", the weight in "0.00" and
// three blanks on complist, and the file taken.
void WeighCompositeFile(SampleDoc& doc, const std::string& path, float weight);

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

// The composite named (title "Composite", sample "Sample"), the weights to percent of their sum,
// then wtot and cumwt as running sums. Throws "Division by zero" (weights unchanged, totals
// rebuilt) when the sum is 0, "Overflow" when it is beyond the single range.
void FinishComposite(SampleDoc& doc);

// "Composite of " + n + " samples".
std::string CompositeCaption(int ncomp);

}  // namespace dunmor
