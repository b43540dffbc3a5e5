/*
 * Writes and reads tare files: a heading, an empty line, then print-form phi and tare pairs.
 * ReadTareFile wraps ReadTareText with the file read. ReadTareText reports trouble in the result's
 * flags instead of throwing. FreshTareTable must run before FillTareTable, which writes into rows
 * 1..ndat of the table it sized.
 */
#include "sample/TareFile.h"

#include <algorithm>
#include <cmath>

#include "common/FieldReader.h"
#include "common/FileText.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "sample/SampleDoc.h"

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
    // 26 classes are full-phi sieves 1 phi apart; any other count gets half-phi steps, so 51
    // classes run -10, -9.5, up to 15.
    const float width = ndat == 26 ? 1.0f : 0.5f;
    for (int i = 0; i < ndat; ++i) rows.push_back({-10 + width * i, 0});
    return TareFileText(rows);
}

TareReadResult ReadTareFile(const std::string& path, int maxRows)
{
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const RunError& e) {
        TareReadResult result;
        result.failed = true;
        // regular stays true for any failure other than NotRegularFileError.
        result.regular = dynamic_cast<const NotRegularFileError*>(&e) == nullptr;
        return result;
    }
    return ReadTareText(text, maxRows);
}

TareReadResult ReadTareText(std::string_view text, int maxRows)
{
    text = WithoutByteOrderMark(text);
    TareReadResult result;
    // blank is found before the heading lines are skipped, so a blank text without two line feeds
    // fails but still counts as recognised.
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    // Past the heading line and the empty line.
    size_t pos = 0;
    // Each of the two heading lines must end in a line feed; text with fewer fails.
    for (int line = 0; line < 2; ++line) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            result.failed = true;
            result.recognised = blank;
            return result;
        }
        pos = end + 1;
    }
    // Class lines that hold nothing count 0 rows, as a file of another stack would.
    const bool noClassLines = text.find_first_not_of(" \t\r\n,", pos) == std::string_view::npos;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; };
    std::vector<float> numbers;
    bool wholeNumbers = true;  // both values of the pair being read are whole numbers
    bool anyWholePair = false;
    while (maxRows < 0 || static_cast<int>(result.rows.size()) < maxRows) {
        while (pos < text.size() && separator(text[pos])) ++pos;
        if (pos >= text.size()) break;
        size_t start = pos;
        while (pos < text.size() && !separator(text[pos])) ++pos;
        double v = 0;
        const std::string_view token = text.substr(start, pos - start);
        // ScanNumber runs first, so v is always set. The pair stays whole only while every token
        // is consumed entirely: "1.5" keeps it, "1.5x" clears it until the pair is complete.
        wholeNumbers = ScanNumber(token, '.', v) == token.size() && wholeNumbers;
        float f = static_cast<float>(v);
        // A value that fits a double but not a float, such as 1e39, becomes infinite and stops the
        // reading; the pairs already made are kept.
        if (!std::isfinite(f)) {
            result.failed = true;  // beyond single precision: the reading stops here
            break;
        }
        numbers.push_back(f);
        if (numbers.size() == 2) {
            result.rows.push_back({numbers[0], numbers[1]});
            numbers.clear();
            anyWholePair = anyWholePair || wholeNumbers;
            wholeNumbers = true;
        }
    }
    if (!numbers.empty()) result.failed = true;  // a phi without its weight
    // One whole pair anywhere recognises the text, so a few bad lines among good ones still read
    // as a tare file.
    result.recognised = anyWholePair || noClassLines;
    return result;
}

// The table has ndat + 1 rows so that index ndat is valid; 51 classes give 52 rows.
void FreshTareTable(SampleDoc& doc) { doc.data.taretab.assign(static_cast<size_t>(doc.data.ndat) + 1, {0, 0, 0}); }

void FillTareTable(SampleDoc& doc, const TareReadResult& read)
{
    // Row i takes pair i - 1, as row 0 is unused: three pairs fill rows 1..3.
    const int n = std::min<int>(doc.data.ndat, static_cast<int>(read.rows.size()));
    for (int i = 1; i <= n; ++i) doc.data.taretab[i] = {0, read.rows[i - 1].phi, read.rows[i - 1].tare};
}

}  // namespace dunmor
