#pragma once
// The data file ("sdf" full phi, "sdh" half phi) and the parameter file ("par").
#include <string>

#include "sample/SampleDoc.h"

namespace dunmor {

// The whole data file as written: title record, ndat class records, model record, npop mode
// records, npop fraction records, limits record; CR LF after every line.
std::string DataFileText(const SampleDoc& doc);
// Model record with `count`, then the mode and the fraction records of subpopulations
// first..first + count - 1.
std::string ParameterRecords(const SampleDoc& doc, int first, int count);
// The parameter file: model record, mode records, fraction records.
std::string ParameterFileText(const SampleDoc& doc);

void WriteDataFile(const SampleDoc& doc, const std::string& path);
void WriteParameterFile(const SampleDoc& doc, const std::string& path);

// Reads a data file into a document whose class grid (ndat, phi, phioff) is set and whose
// other fields are as the reset left them. Never fails: a file that cannot be opened or has
// no title record gives a sample without weights; after the title a field that cannot be
// read is skipped. Class records in the earlier layout (a run starting at any class) are
// recognised by their labels. Ends by rebuilding wtot and cumwt. A subpopulation count
// outside 0..6 is not taken.
void ReadDataFileInto(SampleDoc& doc, const std::string& path);

// Reads a parameter file: model, subpopulations (fractions 1 and free unless the file holds
// fractions, which set bskipls). Throws RunError at the first failure; what was read stays.
// A first line of the shape "m,n" is the current layout; any other is the earlier one, which
// holds the count alone and means the Dunmor model. Reading goes on after the first line's
// end, CR LF, LF or CR. An empty file fails before any change.
void ReadParameterFileInto(SampleDoc& doc, const std::string& path);

// Fields written as the files write them: a single in the file number form, a text quoted.
std::string NumberPair(float a, float b);
std::string QuotedPair(const std::string& a, const std::string& b);

// The coarse bin for the weights read: two phi coarser than the first class with weight,
// truncated toward zero and kept within -10..0; -5 when no class has weight.
float CoarseBinFor(const SampleDoc& doc);

}  // namespace dunmor
