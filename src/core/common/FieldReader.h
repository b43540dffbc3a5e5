#pragma once
// Reads the data, parameter, spline and tare files as a stream of fields: a comma or a line
// end ends a field, blanks around a field are ignored, a field in double quotes may hold
// commas and line ends and loses its quotes (two double quotes in a row stand for one
// double quote in the text), and a field that is no number reads as 0. A UTF-8 byte-order
// mark before the first field is no part of it, and each field is read as a text of the files
// (TextFromFile: UTF-8, or Windows-1252 as earlier versions wrote).
#include <cstdint>
#include <string>
#include <string_view>

#include "common/RunError.h"

namespace dunmor {

// What the last field read was: in double quotes, a whole number, empty, or other text.
enum class FieldKind { Quoted, Number, Empty, Other };

class FieldReader {
public:
    // Reads from a text that the reader keeps.
    explicit FieldReader(std::string content);
    // Reads from a text held by the caller, without copying it; the text must outlive the
    // reader.
    static FieldReader Over(std::string_view text) { return FieldReader(text, View{}); }
    // The reader may view its own text, so it is neither copied nor moved.
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // True when nothing but blanks and line ends is left.
    bool AtEnd() const;
    // The next field as text. Throws EndOfFileError past the end.
    std::string ReadText();
    // The next field as a single: its longest leading number, 0 when it has none; "Overflow"
    // when the number lies beyond the single-precision range.
    float ReadSingle();
    // The next field as a 16-bit integer, rounded half to even; "Overflow" out of range.
    int16_t ReadInteger();
    // The kind of the last field read by ReadText, ReadSingle or ReadInteger (Number only
    // for the numeric reads, when the whole field is a number).
    FieldKind LastKind() const { return lastKind_; }
    // The next n characters of the file as they stand, without moving on.
    std::string_view Peek(size_t n) const;
    // Moves past the rest of the current line and its line end.
    void SkipRestOfLine();

private:
    struct View {};
    FieldReader(std::string_view text, View);
    double ReadNumber();

    std::string owned_;
    std::string_view text_;
    size_t pos_ = 0;
    bool afterComma_ = false;
    FieldKind lastKind_ = FieldKind::Other;
};

// A path that names something other than a regular file, a link followed: a named pipe, a
// device, a socket. Such a thing is not read, for it may never end or never answer.
class NotRegularFileError : public RunError {
public:
    NotRegularFileError() : RunError(kNotRegularFile) {}
};

// Reads a whole regular file (a link followed) into a text of its size; "File not found",
// "Path not found" or "Permission denied" when it cannot, NotRegularFileError when the path
// names no regular file.
std::string ReadWholeFile(const std::string& path);

}  // namespace dunmor
