#pragma once
// The nine graphical statistics of Inman and of Folk and Ward, from the seven percentiles.
#include <array>

namespace dunmor {

// Phi at which the cumulative weight reaches 5, 16, 25, 50, 75, 84 and 95 percent.
struct Percentiles {
    float p5 = 0, p16 = 0, p25 = 0, p50 = 0, p75 = 0, p84 = 0, p95 = 0;
};

// In their fixed order: md, sigphi, skg, mz, qdphi, sigi, skqphi, ski, kg. A measure whose
// divisor is 0 (skg, ski, kg) has no value: its `defined` flag is false and its value 0.
struct GraphicalMeasures {
    std::array<float, 9> value{};
    std::array<bool, 9> defined{true, true, true, true, true, true, true, true, true};

    float md() const { return value[0]; }
    float sigphi() const { return value[1]; }
    float skg() const { return value[2]; }
    float mz() const { return value[3]; }
    float qdphi() const { return value[4]; }
    float sigi() const { return value[5]; }
    float skqphi() const { return value[6]; }
    float ski() const { return value[7]; }
    float kg() const { return value[8]; }
};

// Evaluated in double precision, stored as singles.
GraphicalMeasures ComputeMeasures(const Percentiles& p);

}  // namespace dunmor
