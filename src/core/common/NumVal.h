#pragma once
// Lenient reading of numbers typed by the user, shown in labels or kept as settings.
#include <optional>
#include <string_view>

namespace dunmor {

// The decimal separator of the user's number format ('.' until the window layer sets it).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The longest leading part of `text` that is a number: blanks, a sign, digits with the given
// decimal separator and an exponent. Returns its length (0 when none) and stores its value.
// Hexadecimal, "inf", "nan" and similar forms are not numbers.
size_t ScanNumber(std::string_view text, char separator, double& value);

// The whole text (blanks around it allowed) as a number, or nothing.
std::optional<double> ParseWholeNumber(std::string_view text, char separator);

// "" and "False" give 0, "True" 1, otherwise the value of the longest leading part that is a
// number, rounded to single precision; 0 when no leading part is a number, or when that
// value lies beyond the single-precision range. Never fails.
float NumVal(std::string_view text);
inline float NumVal(const char* text) { return NumVal(std::string_view(text)); }
float NumVal(bool value);
float NumVal(double value);

}  // namespace dunmor
