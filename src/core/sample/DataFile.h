#pragma once
// The data file ("sdf" full phi, "sdh" half phi) and the parameter file ("par").
#include <string>
#include <string_view>

#include "sample/FileReading.h"
#include "sample/SampleDoc.h"

namespace dunmor {

struct WriteLimit;

// The whole data file as written: title record, ndat class records, model record, npop mode
// records, npop fraction records, limits record; CR LF after every line.
std::string DataFileText(const SampleDoc& doc);
// Model record with `count`, then the mode and the fraction records of subpopulations
// first..first + count - 1.
std::string ParameterRecords(const SampleDoc& doc, int first, int count);
// The parameter file: model record, mode records, fraction records.
std::string ParameterFileText(const SampleDoc& doc);

// The files written whole (see WriteWholeFile); limit is the disk's room when one is set.
void WriteDataFile(const SampleDoc& doc, const std::string& path, WriteLimit* limit = nullptr);
void WriteParameterFile(const SampleDoc& doc, const std::string& path, WriteLimit* limit = nullptr);

// Reads a data file's text into a document whose class grid (ndat, phi, phioff) is set and
// whose other fields are as the reset left them. Never fails: a text without a title record
// gives a sample without weights; after the title a field that cannot be read is skipped.
// Class records in the earlier layout (a run starting at any class) are recognised by their
// labels. Ends by rebuilding wtot and cumwt. A subpopulation count outside 0..6 is not
// taken, nor anything after it, and is told in the result's failure.
FileReading ReadDataText(SampleDoc& doc, std::string_view text);
// The same from a file; a file that cannot be opened reads as an empty text. A path that
// names no regular file throws NotRegularFileError and reads nothing.
FileReading ReadDataFileInto(SampleDoc& doc, const std::string& path);

// The description of a text that is not of the kind of file read.
inline constexpr const char* kNotDataFile = "This file is not a data file.";
inline constexpr const char* kNotParameterFile = "This file is not a parameter file.";

// Reads a parameter file's text: model, subpopulations (fractions 1 and free unless the file
// holds fractions, which set bskipls). Throws RunError at the first failure; what was read
// stays. A first line of the shape "m,n" is the current layout; any other is the earlier
// one, which holds the count alone and means the Dunmor model. Reading goes on after the
// first line's end, CR LF, LF or CR. An empty text fails before any change, and so does one
// of which not one record reads as numbers (kNotParameterFile).
void ReadParameterText(SampleDoc& doc, std::string_view text);
// The same from a file; "File not found" and the like when it cannot be opened.
void ReadParameterFileInto(SampleDoc& doc, const std::string& path);

// Fields written as the files write them: a single in the file number form, a text in double
// quotes with each double quote of it doubled (any text reads back whole, line ends too), in
// Windows-1252 when it fits there, else in UTF-8 (TextForFile).
std::string NumberPair(float a, float b);
std::string QuotedPair(const std::string& a, const std::string& b);

// The coarse bin for the weights read: two phi coarser than the first class with weight,
// truncated toward zero and kept within -10..0; -5 when no class has weight.
float CoarseBinFor(const SampleDoc& doc);

}  // namespace dunmor
