/*
 * Writes and reads a sample's data and parameter files as comma-separated text with CRLF line
 * ends, indexing the SampleDoc's arrays from 1. A data file holds a quoted title and sample line,
 * then one label and weight per class, the parameter records, and trcoarse with trfine. The
 * parameter file holds only the parameter records. Reading fills the document in place.
 */
#include "sample/DataFile.h"

#include <cmath>

#include "common/FieldReader.h"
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
std::string QuotedPair(const std::string& a, const std::string& b)
{
    return "\"" + a + "\",\"" + b + "\"" + kNL;
}

// Layout: "imodel,count", then count lines of mode and dispersion, then count lines of fraction,
// for indices first to first+count-1.
std::string ParameterRecords(const SampleDoc& doc, int first, int count)
{
    std::string out = std::to_string(doc.imodel) + "," + std::to_string(count) + kNL;
    for (int k = first; k < first + count; ++k) out += NumberPair(doc.pmode[k], doc.pdisp[k]);
    for (int k = first; k < first + count; ++k) out += FileNumber(doc.pfrac[k]) + kNL;
    return out;
}

std::string DataFileText(const SampleDoc& doc)
{
    std::string out = QuotedPair(doc.title, doc.sample);
    for (int i = 1; i <= doc.ndat; ++i) out += NumberPair(doc.phi[i], doc.wt[i]);
    out += ParameterRecords(doc, 1, doc.npop);
    out += NumberPair(doc.trcoarse, doc.trfine);
    return out;
}

std::string ParameterFileText(const SampleDoc& doc) { return ParameterRecords(doc, 1, doc.npop); }

void WriteDataFile(const SampleDoc& doc, const std::string& path)
{
    WriteWholeFile(path, DataFileText(doc));
}

void WriteParameterFile(const SampleDoc& doc, const std::string& path)
{
    WriteWholeFile(path, ParameterFileText(doc));
}

float CoarseBinFor(const SampleDoc& doc)
{
    for (int i = 1; i <= doc.ndat; ++i) {
        if (doc.wt[i] > 0) {
            // The first weighted class gives its label minus 2, cut toward zero and held within
            // -10..0. A label of 3.7 gives 1, then 0; a label of -4.5 gives -6. With no weight at
            // all the result is -5.
            float bin = std::trunc(doc.phi[i] - 2);
            if (bin < -10) bin = -10;
            if (bin > 0) bin = 0;
            return bin;
        }
    }
    return -5;
}

void ReadDataFileInto(SampleDoc& doc, const std::string& path)
{
    FieldReader in{std::string()};
    bool titled = false;
    try {
        in = FieldReader(ReadWholeFile(path));
        titled = ReadTitleRecord(in, doc);
    } catch (const RunError&) {
    }
    // An unreadable file or a failed title record leaves titled false. Nothing more is read, yet
    // the totals are still rebuilt.
    if (titled) {
        const float width = -2 * doc.phioff;
        bool modelRead = false, ended = false;
        float prev = 0;
        for (int i = 1; i <= doc.ndat; ++i) {
            if (in.AtEnd()) { ended = true; break; }
            float x = prev, w = 0;
            ReadOrKeep(in, x);
            ReadOrKeep(in, w);
            // Labels must step by -2*phioff. With phioff -0.25 the run is -1, -0.5, 0; a next pair
            // "3,2" breaks it, so 3 and 2 go to SetRounded for imodel and npop.
            if (i > 1 && x != prev + width) {
                // A label that breaks the run of classes: this is the model record.
                SetRounded(x, doc.imodel);
                SetRounded(w, doc.npop);
                modelRead = true;
                break;
            }
            // The weight goes to the class whose label equals x exactly; a label matching no class
            // is passed over.
            for (int c = 1; c <= doc.ndat; ++c) {
                if (doc.phi[c] == x) {
                    doc.wt[c] = w;
                    break;
                }
            }
            prev = x;
        }
        if (!ended) ReadModelAndParameters(in, doc, modelRead);
    }
    RebuildTotals(doc);
}

void ReadParameterFileInto(SampleDoc& doc, const std::string& path)
{
    FieldReader in(ReadWholeFile(path));
    // An empty file holds no model: it fails before anything changes.
    if (in.AtEnd()) throw EndOfFileError();
    // The first line decides the layout by its first three characters. Only that line is
    // passed over, so the earlier layout's one-character line also reads with LF line ends.
    const std::string s(in.Peek(3));
    int16_t npop;
    // "3,2" gives imodel 3 and npop 2, while "2" gives npop 2 with imodel 3. Each count is a
    // single character.
    if (s.size() == 3 && s[1] == ',') {
        doc.imodel = static_cast<int16_t>(std::nearbyint(NumVal(s.substr(0, 1))));
        npop = static_cast<int16_t>(std::nearbyint(NumVal(s.substr(2, 1))));
    } else {
        npop = static_cast<int16_t>(std::nearbyint(NumVal(s.substr(0, 1))));
        doc.imodel = 3;
    }
    in.SkipRestOfLine();
    if (npop < 0 || npop > kMaxPops) throw RunError("Subscript out of range");
    doc.npop = npop;
    if (!in.AtEnd()) {
        // Each mode and dispersion read resets its fraction to 1 and pfix to 0. A further record
        // of fractions replaces them and sets bskipls.
        for (int k = 1; k <= doc.npop; ++k) {
            doc.pmode[k] = in.ReadSingle();
            doc.pdisp[k] = in.ReadSingle();
            doc.pfrac[k] = 1;
            doc.pfix[k] = 0;
        }
    }
    if (!in.AtEnd()) {
        for (int k = 1; k <= doc.npop; ++k) doc.pfrac[k] = in.ReadSingle();
        doc.bskipls = 1;
    }
}

}  // namespace dunmor
