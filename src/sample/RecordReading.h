#pragma once
// Record steps shared by the data and spline readers.
#include <cstdint>

#include "common/FieldReader.h"
#include "sample/SampleDoc.h"

namespace dunmor {

// Reads the title record into title and sample; false when it cannot be read.
bool ReadTitleRecord(FieldReader& in, SampleDoc& doc);
// A field read into target; an unreadable field is passed over and target keeps its value.
void ReadOrKeep(FieldReader& in, float& target);
void ReadOrKeep(FieldReader& in, int16_t& target);
// v rounded into a 16-bit target; a value out of range leaves it.
void SetRounded(float v, int16_t& target);
// After the curve records: the model record (unless already read from a record that broke
// the run), the npop mode records, the fractions (setting bskipls) and the limits, each part
// unless the file has ended. A count outside 0..6 is not taken.
void ReadModelAndParameters(FieldReader& in, SampleDoc& doc, bool modelRead);

}  // namespace dunmor
