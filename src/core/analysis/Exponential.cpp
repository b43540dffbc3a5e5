#include "analysis/Exponential.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#if defined(__GLIBC__)
#include <dlfcn.h>
#endif

namespace dunmor {

namespace {

double WrappedExp(double x) { return std::exp(x); }

// Called through this pointer the library's exp cannot be worked out at compile time, where
// the compiler's own rounding may differ from the library's.
ExpFunction volatile gLibraryExp = WrappedExp;

// glibc's exp is a wrapper that calls the implementation the library also exports as
// __exp_finite (kept for programs built against older versions) and then sets errno for a
// result that overflowed or vanished. The search never reads errno. The entry is taken only
// when it gives exp's own values, bit for bit, on a sweep of the whole range and the values
// the curves ask for.
ExpFunction Unwrapped()
{
#if defined(__GLIBC__)
    void* entry = dlvsym(RTLD_DEFAULT, "__exp_finite", "GLIBC_2.15");
    if (entry == nullptr) return nullptr;
    const auto direct = reinterpret_cast<ExpFunction>(entry);
    auto same = [direct](double x) {
        return std::bit_cast<uint64_t>(direct(x)) == std::bit_cast<uint64_t>(gLibraryExp(x));
    };
    for (int i = 0; i <= 1500; ++i)
        if (!same(-760.0 + i * 0.9837) || !same(-10.0 + i * (10.0 / 1500)) || !same(-70.0 + i * 0.1171))
            return nullptr;
    for (const double x : {0.0, -0.0, 1e-300, -1e-300, 709.78, 709.79, -745.13, -745.14, double{INFINITY}, double{-INFINITY}, double{NAN}})
        if (!same(x)) return nullptr;
    return direct;
#else
    return nullptr;
#endif
}

ExpFunction Resolved()
{
    static const ExpFunction direct = Unwrapped();
    return direct;
}

// Runs before main, so that the curves never pay for the lookup.
[[maybe_unused]] const bool kResolved = [] {
    if (ExpFunction direct = Resolved()) gExp = direct;
    return true;
}();

}  // namespace

constinit ExpFunction gExp = WrappedExp;

bool ExpUnwrapped() { return Resolved() != nullptr && gExp == Resolved(); }

}  // namespace dunmor
