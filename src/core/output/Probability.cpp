/*
 * Provides the error function through a fixed polynomial approximation of erfc, then places
 * cumulative percents on the normal probability axis by stepping a quantile until Erf reaches the
 * wanted probability.
 */
#include "output/Probability.h"

#include <cmath>

namespace dunmor {

namespace {

double Erfc(double x)
{
    // Works on |x| and reflects negatives by erfc(-x) = 2 - erfc(x).
    const double z = std::fabs(x);
    const double t = 1.0 / (1.0 + z / 2.0);
    const double r =
        t * std::exp(-z * z - 1.26551223 +
                     t * (1.00002368 +
                          t * (0.37409196 +
                               t * (0.09678418 +
                                    t * (-0.18628806 +
                                         t * (0.27886807 +
                                              t * (-1.13520398 +
                                                   t * (1.48851587 +
                                                        t * (-0.82215223 + t * 0.17087277)))))))));
    return x < 0 ? 2.0 - r : r;
}

}  // namespace

double Erf(double x) { return 1.0 - Erfc(x); }

float Prob(float cum)
{
    if (cum <= 0) return 0.01f;
    if (cum >= 100) return 99.99f;
    // Percents below 50 are folded onto the upper half; the sign is restored after the search.
    const double p = cum >= 50 ? cum / 100.0 : (100.0 - cum) / 100.0;
    // Step up the quantile until the normal distribution reaches p; an overshoot is taken as
    // the middle of the last step.
    const double root2 = std::sqrt(2.0);
    double z = 0, zprev = 0;
    do {
        const double f = Erf(z / root2) / 2 + 0.5;
        if (f >= p) {
            // A probability first passed between 1.64 and 1.65 gives 1.645.
            if (f != p) z = zprev + 0.005;
            break;
        }
        zprev = z;
        z += 0.01;
    } while (z <= 3.09);
    if (cum < 50) z = -z;
    // -3.09 maps to 0, 0 to 50 and 3.09 to 100.
    return static_cast<float>((z + 3.09) * 100 / 6.18);
}

}  // namespace dunmor
