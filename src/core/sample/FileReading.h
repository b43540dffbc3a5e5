#pragma once
// What the reading of a data or spline file found, for its caller to judge and report.
#include <string>

namespace dunmor {

struct FileReading {
    // Records that read as records of the file's kind: a title record of two quoted texts,
    // and records whose fields are numbers (an empty value field allowed in a grid record).
    int records = 0;
    // The text holds nothing but blanks and line ends (an empty file).
    bool blank = false;
    // A fault found in a record that was read, which the caller reports ("" for none): a
    // subpopulation count outside 0..6, whose model and later records were not taken.
    std::string failure;

    // Whether the text is a file of the kind read: an empty one, or one of which at least one
    // record reads.
    bool Recognised() const { return blank || records > 0; }
};

}  // namespace dunmor
