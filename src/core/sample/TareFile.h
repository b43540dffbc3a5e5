#pragma once
// The tare file ("stf" full phi, "sth" half phi): a heading line, an empty line, then one
// line per sieve with its phi and its empty-sieve weight in print form.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dunmor {

inline constexpr const char* kTareHeading = "Sieve         Tare Wt";

struct TareRow {
    float phi = 0;
    float tare = 0;
};

std::string TareFileText(const std::vector<TareRow>& rows);
// A new default file of a stack of ndat sieves: phi -10 up to 15, tare weights 0.
std::string DefaultTareFileText(int ndat);

struct TareReadResult {
    std::vector<TareRow> rows;  // the number pairs read, in file order
    bool failed = false;        // reading stopped on a failure (an odd number, no file)
    // False when the text holds class lines of which not one is a pair of whole numbers
    // (each value read leniently then counts as 0): the text is no tare file.
    bool recognised = true;
    // False when the path names no regular file (a pipe, a device): nothing was read.
    bool regular = true;
};

// Skips the two heading lines, then reads number pairs separated by blanks, commas or line
// ends, at most maxRows of them (all when negative). Never throws.
TareReadResult ReadTareText(std::string_view text, int maxRows = -1);
// The same from a file; one that cannot be opened gives no rows and `failed`, and one that is
// no regular file also clears `regular`.
TareReadResult ReadTareFile(const std::string& path, int maxRows = -1);

inline constexpr const char* kNotTareFile = "This file is not a tare file.";

struct SampleDoc;
// The document's tare table: a fresh one, rows 0..ndat all 0; then filled from the first ndat
// number pairs read (row i: [1] sieve phi, [2] tare weight), the rows beyond them left 0.
void FreshTareTable(SampleDoc& doc);
void FillTareTable(SampleDoc& doc, const TareReadResult& read);

}  // namespace dunmor
