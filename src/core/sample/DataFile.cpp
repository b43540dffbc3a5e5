#include "sample/DataFile.h"

#include <cmath>

#include "common/FieldReader.h"
#include "common/FileText.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "sample/ClassGrid.h"
#include "sample/RecordReading.h"

namespace dunmor {

namespace {
const char* const kNL = "\r\n";

}  // namespace

std::string NumberPair(float a, float b) { return FileNumber(a) + "," + FileNumber(b) + kNL; }
namespace {
// A text in double quotes, in the bytes the files hold it in, each double quote in it doubled
// so that it reads back whole.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : TextForFile(text)) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}
}  // namespace

std::string QuotedPair(const std::string& a, const std::string& b) { return Quoted(a) + "," + Quoted(b) + kNL; }

std::string ParameterRecords(const SampleDoc& doc, int first, int count)
{
    std::string out = std::to_string(doc.fit.imodel) + "," + std::to_string(count) + kNL;
    for (int k = first; k < first + count; ++k) out += NumberPair(doc.fit.pmode[k], doc.fit.pdisp[k]);
    for (int k = first; k < first + count; ++k) out += FileNumber(doc.fit.pfrac[k]) + kNL;
    return out;
}

std::string DataFileText(const SampleDoc& doc)
{
    std::string out = QuotedPair(doc.data.title, doc.data.sample);
    for (int i = 1; i <= doc.data.ndat; ++i) out += NumberPair(doc.data.phi[i], doc.data.wt[i]);
    out += ParameterRecords(doc, 1, doc.fit.npop);
    out += NumberPair(doc.fit.trcoarse, doc.fit.trfine);
    return out;
}

std::string ParameterFileText(const SampleDoc& doc) { return ParameterRecords(doc, 1, doc.fit.npop); }

void WriteDataFile(const SampleDoc& doc, const std::string& path, WriteLimit* limit)
{
    WriteWholeFile(path, DataFileText(doc), limit);
}

void WriteParameterFile(const SampleDoc& doc, const std::string& path, WriteLimit* limit)
{
    WriteWholeFile(path, ParameterFileText(doc), limit);
}

float CoarseBinFor(const SampleDoc& doc)
{
    for (int i = 1; i <= doc.data.ndat; ++i) {
        if (doc.data.wt[i] > 0) {
            float bin = std::trunc(doc.data.phi[i] - 2);
            if (bin < -10) bin = -10;
            if (bin > 0) bin = 0;
            return bin;
        }
    }
    return -5;
}

FileReading ReadDataText(SampleDoc& doc, std::string_view text)
{
    const float width = -2 * doc.data.phioff;
    const FileReading reading = ReadRunText(
        doc, text, doc.data.ndat, false,
        // A label that breaks the run of classes: this is the model record.
        [&](float prev, float x) { return x != prev + width; },
        [&](float x, float w) {
            for (int c = 1; c <= doc.data.ndat; ++c) {
                if (doc.data.phi[c] == x) {
                    doc.data.wt[c] = w;
                    break;
                }
            }
        });
    RebuildTotals(doc);
    return reading;
}

FileReading ReadDataFileInto(SampleDoc& doc, const std::string& path)
{
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const NotRegularFileError&) {
        throw;
    } catch (const RunError&) {
    }
    return ReadDataText(doc, text);
}

namespace {
// Whether the first line is a record of numbers only ("3,2", or the earlier layout's "2").
bool FirstLineIsNumbers(std::string_view text)
{
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    size_t from = 0;
    for (;;) {
        const size_t comma = line.find(',', from);
        const std::string_view field = line.substr(from, comma == std::string_view::npos ? comma : comma - from);
        if (!ParseWholeNumber(field, '.')) return false;
        if (comma == std::string_view::npos) return true;
        from = comma + 1;
    }
}
}  // namespace

void ReadParameterText(SampleDoc& doc, std::string_view text)
{
    text = WithoutByteOrderMark(text);
    FieldReader in = FieldReader::Over(text);
    // An empty file holds no model: it fails before anything changes.
    if (in.AtEnd()) throw EndOfFileError();
    // Read into a copy: a text of which not one record reads leaves the document as it was;
    // otherwise what was read is kept, also when the reading stops on a failure.
    SampleDoc read = doc;
    int records = FirstLineIsNumbers(text);
    auto number = [&](float& target) {
        target = in.ReadSingle();
        return in.LastKind() == FieldKind::Number;
    };
    try {
        // The first line decides the layout by its first three characters. Only that line is
        // passed over, so the earlier layout's one-character line also reads with LF line ends.
        const std::string s(in.Peek(3));
        int16_t npop;
        if (s.size() == 3 && s[1] == ',') {
            read.fit.imodel = static_cast<int16_t>(std::nearbyint(NumVal(s.substr(0, 1))));
            npop = static_cast<int16_t>(std::nearbyint(NumVal(s.substr(2, 1))));
        } else {
            npop = static_cast<int16_t>(std::nearbyint(NumVal(s.substr(0, 1))));
            read.fit.imodel = 3;
        }
        in.SkipRestOfLine();
        if (npop < 0 || npop > kMaxPops) throw RunError(SubpopulationCountFailure(npop));
        read.fit.npop = npop;
        if (!in.AtEnd()) {
            for (int k = 1; k <= read.fit.npop; ++k) {
                const bool a = number(read.fit.pmode[k]);
                const bool b = number(read.fit.pdisp[k]);
                records += a && b;
                read.fit.pfrac[k] = 1;
                read.fit.pfix[k] = 0;
            }
        }
        if (!in.AtEnd()) {
            for (int k = 1; k <= read.fit.npop; ++k) records += number(read.fit.pfrac[k]);
            read.fit.bskipls = 1;
        }
    } catch (const RunError&) {
        if (records == 0) throw RunError(kNotParameterFile);
        doc = read;
        throw;
    }
    if (records == 0) throw RunError(kNotParameterFile);
    doc = read;
}

void ReadParameterFileInto(SampleDoc& doc, const std::string& path) { ReadParameterText(doc, ReadWholeFile(path)); }

}  // namespace dunmor
