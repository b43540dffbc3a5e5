#pragma once
// The normal-probability scale of the cumulative curve and the error function behind it.

namespace dunmor {

// The error function, 1 - erfc(x), with erfc by the rational Chebyshev approximation of
// fractional error below 1.2e-7. The scale rests on this approximation, not on the exact
// function: Erf(0) is about -3.0e-8.
double Erf(double x);

// Position of a cumulative percent on the probability axis, nominally 0 to 100: the standard
// normal quantile of the percent, found by a search in steps of 0.01 to within 0.005, mapped
// linearly so that -3.09 gives 0 and +3.09 gives 100. A percent of 0 or less gives 0.01, one
// of 100 or more 99.99; beyond the quantile 3.09 the search stops at about 3.10 (about 100.16,
// or -0.16 for the small percents).
float Prob(float cum);

}  // namespace dunmor
