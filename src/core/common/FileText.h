#pragma once
// Texts in the data, parameter, spline and tare files. The program holds every text as UTF-8.
// Files written by earlier versions on Windows hold their texts in the Windows-1252 code page;
// files of this program hold each text in Windows-1252 when it fits there, so that those
// versions read it as before, and in UTF-8 otherwise.
#include <string>
#include <string_view>

namespace dunmor {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing beyond
// U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The bytes of one text of a file as a UTF-8 text: as they stand when they are UTF-8, else byte
// by byte in Windows-1252, where the five bytes that code page leaves open (81, 8D, 8F, 90, 9D)
// stand for the control characters of the same number. So every byte has a character and the
// text writes back to the same bytes.
std::string TextFromFile(std::string_view bytes);

// A UTF-8 text as a file holds it: in Windows-1252 when every character has a byte there and
// those bytes do not read back as another UTF-8 text, else in UTF-8. ASCII stays as it is, and
// TextFromFile of the result is the text again.
std::string TextForFile(std::string_view text);

// A file's text without the UTF-8 byte-order mark that may open it.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace dunmor
