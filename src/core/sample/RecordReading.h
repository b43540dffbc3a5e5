#pragma once
// Record steps shared by the data and spline readers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/FieldReader.h"
#include "sample/FileReading.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// The description of a subpopulation count that no sample can hold.
std::string SubpopulationCountFailure(int npop);

// Reads the title record into title and sample; false when it cannot be read. `quoted` tells
// whether both texts stood in double quotes, as the writers write them.
bool ReadTitleRecord(FieldReader& in, SampleDoc& doc, bool& quoted);
// A field read into target; an unreadable field is passed over and target keeps its value.
// The kind of the field: Number when it was wholly a number and taken.
FieldKind ReadOrKeep(FieldReader& in, float& target);
FieldKind ReadOrKeep(FieldReader& in, int16_t& target);
// v rounded into a 16-bit target; a value out of range leaves it.
void SetRounded(float v, int16_t& target);
// After the curve records: the model record (unless already read from a record that broke
// the run: `model` then holds its two values), the npop mode records, the fractions (setting
// bskipls) and the limits, each part unless the file has ended. A count outside 0..6 is a
// failure: neither that model record nor any later record is taken. Records that read are
// counted in `reading`.
void ReadModelAndParameters(FieldReader& in, SampleDoc& doc, const float* model, FileReading& reading);

// A whole data or spline text: the title record, then up to `count` records of a label and a
// value (a label that cannot be read continues from the one before), then the model record and
// the parameters. From the second record on, a label for which `breaksRun(previous, label)` holds
// is the model record; every other record goes to `place(label, value)`. A record counts as read
// when both fields are numbers (or, with `emptyValueReads`, the value field is empty).
FileReading ReadRunText(SampleDoc& doc, std::string_view text, int count, bool emptyValueReads,
                        const std::function<bool(float previous, float label)>& breaksRun,
                        const std::function<void(float label, float value)>& place);

}  // namespace dunmor
