/*
 * Reads numbers leniently from text and supplies the user's decimal separator and a locale built
 * on it. ScanNumber rewrites the leading number in a plain form with a point and hands it to
 * std::from_chars. When the double's range is exceeded, OutOfRangeIsLarge tells a too-large number
 * from a too-small one. ParseWholeNumber and NumVal apply their own rules to ScanNumber's result,
 * and DecimalSeparator reads the global locale that NumberLocale serves to set.
 */
#include "common/NumVal.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <string>

namespace dunmor {

namespace {

// The number punctuation of the classic locale with another decimal point.
class Punctuation : public std::numpunct<char> {
public:
    explicit Punctuation(char point) : point_(point) {}

protected:
    char do_decimal_point() const override { return point_; }

private:
    char point_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For a number that a double cannot hold: whether it is too large (not too small). The
// decimal exponent is that of the first significant digit plus the written exponent.
bool OutOfRangeIsLarge(const std::string& plain)
{
    size_t ePos = plain.find('e');
    std::string mant = plain.substr(0, ePos);
    long exp = 0;
    if (ePos != std::string::npos) {
        std::string e = plain.substr(ePos + 1);
        // Clamp very long exponents; only the sign matters past a few thousand.
        bool neg = !e.empty() && e[0] == '-';
        if (!e.empty() && (e[0] == '-' || e[0] == '+')) e.erase(0, 1);
        // More than six exponent digits count as a million before the sign is applied, which keeps
        // stol from overflowing and still decides the sign of the sum.
        exp = e.size() > 6 ? 1000000 : std::stol(e);
        if (neg) exp = -exp;
    }
    size_t point = mant.find('.');
    if (point == std::string::npos) point = mant.size();
    long firstSig = 0;
    bool found = false;
    for (size_t i = 0; i < mant.size(); ++i) {
        if (!IsDigit(mant[i]) || mant[i] == '0') continue;
        // Example: in "123.4" the first significant digit gives 3 (0.1234 x 10^3); in "0.004" it
        // gives -2 (0.4 x 10^-2).
        firstSig = i < point ? static_cast<long>(point - i) : -static_cast<long>(i - point) + 1;
        found = true;
        break;
    }
    // A positive sum puts the number at 0.1 or above, where leaving a double's range can only be
    // an overflow. Example: "0.001e400" gives -2 + 400.
    return found && firstSig + exp > 0;
}
}  // namespace

char DecimalSeparator() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

std::locale NumberLocale(char separator)
{
    // The locale takes the facet, made with no reference count, into its keeping and deletes it
    // with the last copy.
    return std::locale(std::locale::classic(), new Punctuation(separator));
}

size_t ScanNumber(std::string_view text, char separator, double& value)
{
    size_t pos = 0;
    const size_t n = text.size();
    while (pos < n && IsBlank(text[pos])) ++pos;
    std::string plain;  // the number rewritten with a point, for from_chars
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-') plain += '-';
        ++pos;
    }
    size_t digits = 0;
    while (pos < n && IsDigit(text[pos])) { plain += text[pos++]; ++digits; }
    // Example: "5." reads as 5 and ".5" as 0.5, but a lone separator is no number and leaves pos
    // before it.
    if (pos < n && text[pos] == separator) {
        size_t after = pos + 1;
        std::string frac;
        while (after < n && IsDigit(text[after])) frac += text[after++];
        if (digits > 0 || !frac.empty()) {
            plain += '.';
            plain += frac;
            digits += frac.size();
            pos = after;
        }
    }
    if (digits == 0) return 0;
    size_t end = pos;
    // An exponent counts only with at least one digit: "2e" and "2e+" read as 2, with length 1.
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t p = pos + 1;
        std::string exp = "e";
        if (p < n && (text[p] == '+' || text[p] == '-')) exp += text[p++];
        size_t expDigits = 0;
        while (p < n && IsDigit(text[p])) { exp += text[p++]; ++expDigits; }
        if (expDigits > 0) {
            plain += exp;
            end = p;
        }
    }
    double v = 0;
    auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    // Example: "1e400" gives infinity and "-1e-400" gives -0.
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity when large, 0 when tiny.
        v = OutOfRangeIsLarge(plain) ? HUGE_VAL : 0.0;
        if (plain[0] == '-') v = -v;
    } else if (res.ec != std::errc()) {
        return 0;
    }
    value = v;
    while (end < n && IsBlank(text[end])) ++end;
    // Trailing blanks count in the length, so ParseWholeNumber accepts " 3.5 ".
    return end;
}

std::optional<double> ParseWholeNumber(std::string_view text, char separator)
{
    double v = 0;
    size_t len = ScanNumber(text, separator, v);
    // Example: "3.5x" scans 3 of its 4 characters and gives no value.
    if (len == 0 || len != text.size()) return std::nullopt;
    return v;
}

float NumVal(std::string_view text)
{
    // The words match exactly: "true" is no number and reads as 0.
    if (text.empty() || text == "False") return 0.0f;
    if (text == "True") return 1.0f;
    double v = 0;
    if (ScanNumber(text, DecimalSeparator(), v) == 0) return 0.0f;
    float f = static_cast<float>(v);
    // Example: "1e39" is a finite double but no finite single, and gives 0.
    return std::isfinite(f) ? f : 0.0f;
}

float NumVal(bool value) { return value ? 1.0f : 0.0f; }

float NumVal(double value)
{
    float f = static_cast<float>(value);
    return std::isfinite(f) ? f : 0.0f;
}

}  // namespace dunmor
