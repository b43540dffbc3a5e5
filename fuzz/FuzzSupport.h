#pragma once
// Shared by the libFuzzer targets of the file readers, which read each input from memory; a
// broken invariant aborts, which the fuzzer reports as a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sample/ClassGrid.h"
#include "sample/SampleDoc.h"

namespace dunmor::fuzz {

// A document on an empty class grid, as the grid options leave it before a file is read.
inline SampleDoc GridDoc(int ndat)
{
    SampleDoc doc;
    if (ndat == 26) SetUpFullPhi(doc);
    else SetUpHalfPhi(doc);
    return doc;
}

// The input as a text.
inline std::string_view Text(const uint8_t* data, size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input with LF in place of every CR LF: line ends are separators, so a reader must read
// it as it reads the input.
inline std::string LfOnly(const uint8_t* data, size_t size)
{
    std::string out;
    for (size_t i = 0; i < size; ++i)
        if (!(data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')) out += static_cast<char>(data[i]);
    return out;
}

// The fields that the data, parameter and spline readers set. Subpopulations beyond npop are
// not written, so they are compared only when `all`; texts only when `texts`.
inline bool SameReading(const SampleDoc& a, const SampleDoc& b, bool texts, bool all)
{
    if (texts && (a.data.title != b.data.title || a.data.sample != b.data.sample)) return false;
    if (a.data.wt != b.data.wt || a.data.wtot != b.data.wtot || a.fit.gwt != b.fit.gwt) return false;
    if (a.fit.imodel != b.fit.imodel || a.fit.npop != b.fit.npop) return false;
    if (all && (a.fit.bskipls != b.fit.bskipls || a.fit.pfix != b.fit.pfix)) return false;
    for (int k = 1; k <= (all ? kMaxPops : a.fit.npop); ++k) {
        if (a.fit.pmode[k] != b.fit.pmode[k] || a.fit.pdisp[k] != b.fit.pdisp[k] || a.fit.pfrac[k] != b.fit.pfrac[k])
            return false;
    }
    return a.fit.trcoarse == b.fit.trcoarse && a.fit.trfine == b.fit.trfine;
}

// A text whose line ends change under LfOnly.
inline bool HasLineEnd(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

inline void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

}  // namespace dunmor::fuzz
