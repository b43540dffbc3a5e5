#pragma once
// The C library's exp for the curves, which call it hundreds of times for each trial of the
// search. Where the library exports its exp without the wrapper that sets errno around it,
// that is called directly: the wrapper and its two indirect jumps cost about a third of each
// call. Either way every value is the library's exp to the last bit.
namespace dunmor {

using ExpFunction = double (*)(double);

// Set before main; until then (and wherever the direct entry is missing) the library's exp.
extern ExpFunction gExp;

inline double Exp(double x) { return gExp(x); }

// Whether Exp calls the library's exp without its errno wrapper.
bool ExpUnwrapped();

}  // namespace dunmor
