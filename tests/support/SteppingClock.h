#pragma once
// A tick count for the services' clock that moves on by `step` milliseconds at every reading,
// as the clock of a slow search would (0 for one that stands still).
#include <QtGlobal>
#include <functional>

namespace dunmor::test {

inline std::function<qint64()> SteppingClock(qint64 step, qint64 start = 0)
{
    return [now = start, step]() mutable { return now += step; };
}

}  // namespace dunmor::test
