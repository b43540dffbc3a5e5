#pragma once
// Four single-precision values as one vector, where the compiler offers such vectors (GCC and
// Clang; DUNMOR_V4 is defined then). Every lane does the same single-precision operation as
// the scalar code would, so a loop written with them gives the scalar results to the last bit.
#include <cstdint>
#include <cstring>

#if defined(__GNUC__)
#define DUNMOR_V4 1

namespace dunmor::lanes {

using V4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

inline V4 Load(const float* p)
{
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store(float* p, V4 v) { std::memcpy(p, &v, sizeof v); }

// The bits of each lane, and the lanes of given bits.
inline I4 Bits(V4 v)
{
    I4 i;
    std::memcpy(&i, &v, sizeof i);
    return i;
}

inline V4 FromBits(I4 i)
{
    V4 v;
    std::memcpy(&v, &i, sizeof v);
    return v;
}

// |v| in every lane: the sign bit cleared.
inline V4 Abs(V4 v)
{
    I4 i;
    std::memcpy(&i, &v, sizeof i);
    i &= 0x7FFFFFFF;
    std::memcpy(&v, &i, sizeof v);
    return v;
}

// a where `keep` is set, b elsewhere, bit for bit.
inline V4 Select(I4 keep, V4 a, V4 b)
{
    I4 ia, ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    const I4 r = (ia & keep) | (ib & ~keep);
    V4 v;
    std::memcpy(&v, &r, sizeof v);
    return v;
}

}  // namespace dunmor::lanes
#endif
