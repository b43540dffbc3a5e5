/*
 * Writes and reads the tare file: a heading line, an empty line, then one phi and one tare weight
 * per row, with CR LF after each line. Reading skips the first two lines. It then splits the rest
 * into numbers at spaces, tabs, commas and line ends and pairs them into rows, up to maxRows rows
 * (a negative maxRows sets no limit). failed is set when the file cannot be read, has fewer than
 * two line ends, holds a value that is not finite, or ends on an unpaired number. Rows read before
 * the stop stay in the result.
 */
#include "sample/TareFile.h"

#include <cmath>

#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

std::string TareFileText(const std::vector<TareRow>& rows)
{
    std::string out = std::string(kTareHeading) + "\r\n\r\n";
    for (const TareRow& r : rows) out += PrintForm(r.phi) + PrintForm(r.tare) + "\r\n";
    return out;
}

std::string DefaultTareFileText(int ndat)
{
    std::vector<TareRow> rows;
    // With ndat 26 the rows run -10, -9, ..., 15; any other count uses 0.5-phi steps, all tare
    // weights 0.
    const float width = ndat == 26 ? 1.0f : 0.5f;
    for (int i = 0; i < ndat; ++i) rows.push_back({-10 + width * i, 0});
    return TareFileText(rows);
}

TareReadResult ReadTareFile(const std::string& path, int maxRows)
{
    TareReadResult result;
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const RunError&) {
        result.failed = true;
        return result;
    }
    // Past the heading line and the empty line.
    size_t pos = 0;
    for (int line = 0; line < 2; ++line) {
        // Lines end at LF only; the CR of a CR LF end is left behind and later skipped as a
        // separator.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            result.failed = true;
            return result;
        }
        pos = end + 1;
    }
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
    std::vector<float> numbers;
    // The limit is tested before each new token, so with maxRows 3 the reading stops after the
    // third row and anything after it is ignored.
    while (maxRows < 0 || static_cast<int>(result.rows.size()) < maxRows) {
        while (pos < text.size() && separator(text[pos])) ++pos;
        if (pos >= text.size()) break;
        size_t start = pos;
        while (pos < text.size() && !separator(text[pos])) ++pos;
        double v = 0;
        ScanNumber(std::string_view(text).substr(start, pos - start), '.', v);
        float f = static_cast<float>(v);
        if (!std::isfinite(f)) {
            result.failed = true;  // beyond single precision: the reading stops here
            break;
        }
        numbers.push_back(f);
        if (numbers.size() == 2) {
            result.rows.push_back({numbers[0], numbers[1]});
            numbers.clear();
        }
    }
    if (!numbers.empty()) result.failed = true;  // a phi without its weight
    return result;
}

}  // namespace dunmor
