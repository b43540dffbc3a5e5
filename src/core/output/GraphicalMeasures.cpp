/*
 * Computes the nine measures from the seven percentiles, each by its own formula in double
 * precision. Each of the three ratios is guarded, so a zero spread leaves that measure undefined
 * instead of dividing by zero.
 */
#include "output/GraphicalMeasures.h"

namespace dunmor {

GraphicalMeasures ComputeMeasures(const Percentiles& pc)
{
    const double p5 = pc.p5, p16 = pc.p16, p25 = pc.p25, p50 = pc.p50, p75 = pc.p75,
                 p84 = pc.p84, p95 = pc.p95;
    GraphicalMeasures m;
    auto set = [&m](int i, double v) { m.value[i] = static_cast<float>(v); };
    auto undefined = [&m](int i) {
        m.value[i] = 0;
        m.defined[i] = false;
    };
    set(0, p50);
    set(1, (p84 - p16) / 2);
    // With p16 and p84 both 2.0, skg is marked undefined and reads 0.
    if (p84 - p16 != 0) set(2, (p16 + p84 - 2 * p50) / (p84 - p16));
    else undefined(2);
    set(3, (p16 + p50 + p84) / 3);
    set(4, (p75 - p25) / 2);
    set(5, (p84 - p16) / 4 + (p95 - p5) / 6.6);
    set(6, (p25 + p75 - 2 * p50) / 2);
    if (p84 - p16 != 0 && p95 - p5 != 0)
        set(7, (p16 + p84 - 2 * p50) / (2 * (p84 - p16)) + (p5 + p95 - 2 * p50) / (2 * (p95 - p5)));
    else undefined(7);
    if (p75 - p25 != 0) set(8, (p95 - p5) / (2.44 * (p75 - p25)));
    else undefined(8);
    return m;
}

}  // namespace dunmor
