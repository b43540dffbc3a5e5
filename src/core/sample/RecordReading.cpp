/*
 * Reads the records that data and spline files share through a FieldReader, counting in a
 * FileReading those that read as the file's kind. ReadRunText sets the order: title record, then
 * the run of label and value records handed to the caller's callbacks, then ReadModelAndParameters
 * for model, modes, fractions and limits. An unreadable field is passed over by catching RunError,
 * so reading goes on after it.
 */
#include "sample/RecordReading.h"

#include <cmath>

#include "common/RunError.h"

namespace dunmor {

namespace {
bool IsNumber(FieldKind k) { return k == FieldKind::Number; }
}  // namespace

std::string SubpopulationCountFailure(int npop)
{
    return "The number of subpopulations in this file (" + std::to_string(npop) + ") is not 0 to " +
           std::to_string(kMaxPops) + ".";
}

bool ReadTitleRecord(FieldReader& in, SampleDoc& doc, bool& quoted)
{
    quoted = false;
    // Both texts are read before either is stored, so a failure on the sample text leaves the
    // title unchanged as well.
    try {
        std::string title = in.ReadText();
        const bool titleQuoted = in.LastKind() == FieldKind::Quoted;
        std::string sample = in.ReadText();
        quoted = titleQuoted && in.LastKind() == FieldKind::Quoted;
        doc.data.title = std::move(title);
        doc.data.sample = std::move(sample);
        return true;
    } catch (const RunError&) {
        return false;
    }
}

FieldKind ReadOrKeep(FieldReader& in, float& target)
{
    try {
        target = in.ReadSingle();
        return in.LastKind();
    } catch (const RunError&) {
        // Any RunError becomes Other, which never counts towards a read record.
        return FieldKind::Other;
    }
}

FieldKind ReadOrKeep(FieldReader& in, int16_t& target)
{
    try {
        target = in.ReadInteger();
        return in.LastKind();
    } catch (const RunError&) {
        return FieldKind::Other;
    }
}

void SetRounded(float v, int16_t& target)
{
    // Under the default rounding mode 2.5 gives 2. A NaN fails both comparisons and leaves target
    // as it was.
    double r = std::nearbyint(v);
    if (r >= -32768 && r <= 32767) target = static_cast<int16_t>(r);
}

void ReadModelAndParameters(FieldReader& in, SampleDoc& doc, const float* model, FileReading& reading)
{
    // The locals start from the document's values, so an unreadable field keeps the old model or
    // count, and nothing is stored before the count is checked.
    int16_t imodel = doc.fit.imodel, npop = doc.fit.npop;
    if (model) {
        SetRounded(model[0], imodel);
        SetRounded(model[1], npop);
    } else {
        // With no model record left, the fit's parameters keep their values and nothing is
        // counted.
        if (in.AtEnd()) return;
        const bool a = IsNumber(ReadOrKeep(in, imodel));
        const bool b = IsNumber(ReadOrKeep(in, npop));
        reading.records += a && b;
    }
    // Checking before storing keeps npop within the 1..6 indices that the loops below use.
    if (npop < 0 || npop > kMaxPops) {
        reading.failure = SubpopulationCountFailure(npop);
        return;
    }
    doc.fit.imodel = imodel;
    doc.fit.npop = npop;
    for (int k = 1; k <= doc.fit.npop; ++k) {
        const bool a = IsNumber(ReadOrKeep(in, doc.fit.pmode[k]));
        const bool b = IsNumber(ReadOrKeep(in, doc.fit.pdisp[k]));
        reading.records += a && b;
    }
    // bskipls is set once any text remains, even when some fraction fields do not read. Each
    // fraction is its own record, so npop readable fractions add npop.
    if (!in.AtEnd()) {
        for (int k = 1; k <= doc.fit.npop; ++k) reading.records += IsNumber(ReadOrKeep(in, doc.fit.pfrac[k]));
        doc.fit.bskipls = 1;
    }
    if (!in.AtEnd()) {
        const bool a = IsNumber(ReadOrKeep(in, doc.fit.trcoarse));
        const bool b = IsNumber(ReadOrKeep(in, doc.fit.trfine));
        reading.records += a && b;
    }
}

FileReading ReadRunText(SampleDoc& doc, std::string_view text, int count, bool emptyValueReads,
                        const std::function<bool(float previous, float label)>& breaksRun,
                        const std::function<void(float label, float value)>& place)
{
    FileReading reading;
    FieldReader in = FieldReader::Over(text);
    // blank is taken before any field is read.
    reading.blank = in.AtEnd();
    bool quoted = false;
    // Without a title record the reading ends here: nothing is counted and the fit's parameters
    // keep their values.
    if (!ReadTitleRecord(in, doc, quoted)) return reading;
    reading.records += quoted;
    bool modelRead = false, ended = false;
    float prev = 0;
    float model[2] = {0, 0};
    for (int i = 1; i <= count; ++i) {
        if (in.AtEnd()) {
            ended = true;
            break;
        }
        // x starts at the previous label, so an unreadable label continues the run. The first one
        // becomes 0.
        float x = prev, y = 0;
        const bool a = ReadOrKeep(in, x) == FieldKind::Number;
        const FieldKind value = ReadOrKeep(in, y);
        reading.records += a && (value == FieldKind::Number || (emptyValueReads && value == FieldKind::Empty));
        // The first record never breaks the run. For a spline, prev 1.00 with label 1.05
        // continues, while a model number such as 3 breaks it.
        if (i > 1 && breaksRun(prev, x)) {
            // The breaking record's two fields are the model and the subpopulation count, handed
            // on so they are not read again.
            model[0] = x;
            model[1] = y;
            modelRead = true;
            break;
        }
        place(x, y);
        prev = x;
    }
    // If the text ended within the run, the model and parameters keep their values. If all count
    // records were placed, the next record is read as the model.
    if (!ended) ReadModelAndParameters(in, doc, modelRead ? model : nullptr, reading);
    return reading;
}

}  // namespace dunmor
