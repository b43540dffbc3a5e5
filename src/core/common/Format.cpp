/*
 * Turns floats and doubles into the texts of the screen formats and of the files by way of a
 * decimal digit string. ShortestDecimal gets the digits and the exponent from std::to_chars,
 * RoundDecimal cuts them to a number of places, and DigitAt reads a digit by its place, giving
 * zeros outside the digits. FormatValue combines these for Format. FileNumber looks for the fewest
 * significant digits, from 7 to 9, that read back as the same single and writes the plain or the
 * exponent form. PrintForm puts the tare file's blanks around that form.
 */
#include "common/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

namespace {

// Decimal digits and exponent of a value: value = 0.d1d2d3... x 10^exp10.
struct Decimal {
    std::string digits;  // significant digits, no leading zeros; empty for 0
    int exp10 = 0;
    bool negative = false;
};

// The shortest decimal form that reads back as the same double (for a float widened to
// double, use the float's own shortest form instead).
template <typename T>
Decimal ShortestDecimal(T value, int precision = -1)
{
    Decimal d;
    d.negative = std::signbit(value);
    char buf[64];
    // With no precision, to_chars gives the shortest form of T itself, so a float 0.1 yields the
    // digit "1" and not the double's long expansion; with a precision it gives precision + 1
    // significant digits, rounded.
    std::to_chars_result r = precision < 0
        ? std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific)
        : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                        precision);
    std::string s(buf, r.ptr);
    size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    // Example: 1234.5 gives "1.2345e+03", so the digits are "12345" and exp10 is 4, that is
    // 0.12345 x 10^4.
    int exp = std::stoi(s.substr(e + 1));
    for (char c : mant)
        if (c != '.') d.digits += c;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero, -0 included, has no digits and no sign.
    if (d.digits.empty()) {
        d.negative = false;
        return d;
    }
    d.exp10 = exp + 1;
    return d;
}

// Rounds to `decimals` places after the point, halves away from zero.
void RoundDecimal(Decimal& d, int decimals)
{
    if (d.digits.empty()) return;
    // Example: for 1234.5 with 0 decimals keep is 4, and the dropped 5 rounds up to "1235". For
    // 0.0004 with 2 decimals keep is -1, and the value becomes zero at once.
    int keep = d.exp10 + decimals;  // significant digits that stay
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        // Example: 0.006 with 2 decimals has keep 0. The dropped 6 rounds up with no digit to
        // carry into, so "1" is inserted and exp10 goes from -2 to -1, giving 0.01.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp10;
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.negative = false;
}

// Digit at place p (0 = units, 1 = tens, -1 = tenths).
char DigitAt(const Decimal& d, int place)
{
    // Example: digits "12345" with exp10 4: place 0 is index 3, the units digit 4 of 1234.5.
    int index = d.exp10 - 1 - place;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[index];
}

}  // namespace

namespace {
template <typename T>
std::string FormatValue(T value, std::string_view pattern)
{
    if (!std::isfinite(value)) return value != value ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    int minInt = 0, decimals = 0;
    bool hash = false;
    size_t point = pattern.find('.');
    // Example: "00.000" gives minInt 2 and decimals 3; "#" has no zeros and gives a whole number.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '#') hash = true;
        if (pattern[i] != '0') continue;
        if (point == std::string_view::npos || i < point) ++minInt;
        else ++decimals;
    }
    Decimal d = ShortestDecimal(value);
    RoundDecimal(d, decimals);
    // Only "#" turns a zero into empty text; "0" shows 0.3 as "0", since minInt supplies the
    // digit.
    if (hash && d.digits.empty()) return "";
    std::string out = d.negative ? "-" : "";
    // Example: 0.5 in "0.0" has exp10 0, so its single integer digit, a zero, comes from minInt.
    int intDigits = std::max(minInt, d.exp10);
    for (int p = intDigits - 1; p >= 0; --p) out += DigitAt(d, p);
    if (decimals > 0) {
        // The screen follows the user's separator; FileNumber always writes '.'.
        out += DecimalSeparator();
        for (int p = -1; p >= -decimals; --p) out += DigitAt(d, p);
    }
    return out;
}
}  // namespace

std::string Format(double value, std::string_view pattern) { return FormatValue(value, pattern); }
std::string Format(float value, std::string_view pattern) { return FormatValue(value, pattern); }

std::string FileNumber(float value)
{
    if (!std::isfinite(value)) throw RunError(kOverflow);
    if (value == 0.0f) return "0";
    Decimal d;
    // Example: 0.1f widened is 0.100000001490116...; at 7 digits the text "0.1e0" reads back as
    // the same single, so the loop stops at once.
    for (int digits = 7; digits <= 9; ++digits) {
        d = ShortestDecimal(static_cast<double>(value), digits - 1);
        // Read the rounded digits back as a single; keep the first precision that holds.
        std::string text = "0." + d.digits + "e" + std::to_string(d.exp10);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        // Nine significant digits always read back as the same single, so the last round keeps its
        // digits.
        if (back == std::fabs(value)) break;
    }
    std::string out = d.negative ? "-" : "";
    int e = d.exp10 - 1;  // exponent of the first digit
    // Example: 0.5 gives ".5" and 1234567 gives "1234567", but 12345678 has e 7 and gives
    // "1.234568E+07", and 1E+07 itself has digits "1" and gives "1E+07".
    if (e >= -4 && e < 7) {
        int n = static_cast<int>(d.digits.size());
        if (d.exp10 > 0) {
            // Example: 1500 has digits "15" and exp10 4, so two zeros are added and no point; 12.5
            // puts the point after two digits.
            for (int i = 0; i < std::max(n, d.exp10); ++i) {
                if (i == d.exp10) out += '.';
                out += i < n ? d.digits[i] : '0';
            }
        } else {
            out += '.';
            // Example: 0.00025 has digits "25" and exp10 -3, giving ".00025".
            out += std::string(-d.exp10, '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits[0];
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return out + exp;
}

std::string PrintForm(float value)
{
    std::string text = FileNumber(value);
    // FileNumber never returns empty text. Example: 2.5 gives " 2.5 " and -2.5 gives "-2.5 ".
    return (text[0] == '-' ? "" : " ") + text + " ";
}

}  // namespace dunmor
