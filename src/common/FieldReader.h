#pragma once
// Reads the data, parameter, spline and tare files as a stream of fields: a comma or a line
// end ends a field, blanks around a field are ignored, a field in double quotes may hold
// commas and loses its quotes, and a field that is no number reads as 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace dunmor {

class FieldReader {
public:
    explicit FieldReader(std::string content);
    // Reads the whole file; "File not found" or "Path not found" when it cannot be opened.
    static FieldReader FromFile(const std::string& path);

    // True when nothing but blanks and line ends is left.
    bool AtEnd() const;
    // The next field as text. Throws EndOfFileError past the end.
    std::string ReadText();
    // The next field as a single: its longest leading number, 0 when it has none; "Overflow"
    // when the number lies beyond the single-precision range.
    float ReadSingle();
    // The next field as a 16-bit integer, rounded half to even; "Overflow" out of range.
    int16_t ReadInteger();
    // The next n characters of the file as they stand, without moving on.
    std::string_view Peek(size_t n) const;
    // The next n characters as they stand, moving past them.
    std::string ReadChars(size_t n);
    // Moves past the rest of the current line and its line end.
    void SkipRestOfLine();

private:
    double ReadNumber();

    std::string text_;
    size_t pos_ = 0;
    bool afterComma_ = false;
};

// Reads a whole file into a text; "File not found" or "Path not found" when it cannot.
std::string ReadWholeFile(const std::string& path);

}  // namespace dunmor
