#pragma once
// Storing a double result in a single-precision field the way a checked assignment does:
// a value beyond the single range (or not a number at all) is an overflow, not an infinity.
#include <cfloat>
#include <cmath>

#include "common/RunError.h"

namespace dunmor {

inline float ToSingle(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) throw RunError(kOverflow);
    return static_cast<float>(v);
}

// A checked division: a zero divisor fails as the program's arithmetic does.
inline double Divide(double a, double b)
{
    if (b == 0) throw RunError(kDivisionByZero);
    return a / b;
}

}  // namespace dunmor
