/*
 * Record steps over a FieldReader that turn a field which cannot be read into a kept value instead
 * of an error, so the data and spline readers can go on past it. The title step writes title and
 * sample only after both texts are read, so a failure leaves the document as it was. The model
 * step reads the model record, the mode records, the fractions and the limits, in that order, each
 * part guarded by the reader's end.
 */
#include "sample/RecordReading.h"

#include <cmath>

#include "common/RunError.h"

namespace dunmor {

bool ReadTitleRecord(FieldReader& in, SampleDoc& doc)
{
    try {
        std::string title = in.ReadText();
        std::string sample = in.ReadText();
        doc.title = title;
        doc.sample = sample;
        return true;
    } catch (const RunError&) {
        return false;
    }
}

void ReadOrKeep(FieldReader& in, float& target)
{
    try {
        target = in.ReadSingle();
    } catch (const RunError&) {
    }
}

void ReadOrKeep(FieldReader& in, int16_t& target)
{
    try {
        target = in.ReadInteger();
    } catch (const RunError&) {
    }
}

void SetRounded(float v, int16_t& target)
{
    double r = std::nearbyint(v);
    if (r >= -32768 && r <= 32767) target = static_cast<int16_t>(r);
}

void ReadModelAndParameters(FieldReader& in, SampleDoc& doc, bool modelRead)
{
    if (!modelRead) {
        if (in.AtEnd()) return;
        ReadOrKeep(in, doc.imodel);
        ReadOrKeep(in, doc.npop);
    }
    // The count is checked before it bounds both loops, so a count of 9 leaves npop at 0 and no
    // mode or fraction field is read.
    if (doc.npop < 0 || doc.npop > kMaxPops) doc.npop = 0;
    for (int k = 1; k <= doc.npop; ++k) {
        ReadOrKeep(in, doc.pmode[k]);
        ReadOrKeep(in, doc.pdisp[k]);
    }
    if (!in.AtEnd()) {
        for (int k = 1; k <= doc.npop; ++k) ReadOrKeep(in, doc.pfrac[k]);
        doc.bskipls = 1;
    }
    if (!in.AtEnd()) {
        ReadOrKeep(in, doc.trcoarse);
        ReadOrKeep(in, doc.trfine);
    }
}

}  // namespace dunmor
