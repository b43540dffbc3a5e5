#pragma once
// Number formats of the screen, the reports and the files.
#include <string>
#include <string_view>

namespace dunmor {

// Display formats: "0", "0.0", "0.00", "0.000", "0.0000", "00.000" (at least as many digits
// before the point as zeros there, as many after it as zeros after it) and "#" (a whole
// number, empty for 0). Halves round away from zero, taken on the shortest decimal form of
// the value (so a float typed as 2.675 shows 2.68 in "0.00"). A value that shows as zero has
// no minus sign. The point is the user's decimal separator.
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);

// The number form of the data, parameter and spline files: 7 significant digits (8 or 9 when
// 7 would not read back as the same single), trailing zeros dropped, a point, no zero before
// the point (.5, -.25), whole values without a point, and the exponent form (1E-10,
// 1.234568E+07) below 1E-4 and from 1E+07 in magnitude.
std::string FileNumber(float value);

// The tare file's print form: a blank in place of the minus sign for a value that is not
// negative, the file number form, then one blank.
std::string PrintForm(float value);

}  // namespace dunmor
