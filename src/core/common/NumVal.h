#pragma once
// Lenient reading of numbers typed by the user, shown in labels or kept as settings.
#include <locale>
#include <optional>
#include <string_view>

namespace dunmor {

// The decimal separator of the user's number format: the decimal point of the program's global
// C++ locale, which the program sets at its start from the system's number format ('.' in the
// classic locale). Files always use '.', whatever the locale.
char DecimalSeparator();
// The classic locale with the given decimal separator, for std::locale::global. Having no name,
// it leaves the C library's locale (printf and the like) as it is.
std::locale NumberLocale(char separator);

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
