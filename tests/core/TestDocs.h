#pragma once
// Documents on an empty class grid, as the grid options set them up.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "analysis/Spline.h"
#include "sample/SampleDoc.h"

namespace dunmor::test {

inline SampleDoc GridDoc(int ndat)
{
    SampleDoc doc;
    doc.ndat = static_cast<int16_t>(ndat);
    doc.nstep = ndat == 26 ? 20 : 10;
    doc.phioff = ndat == 26 ? -0.5f : -0.25f;
    for (int i = 1; i <= ndat; ++i) doc.phi[i] = ndat == 26 ? i - 11.0f : -10 + 0.5f * (i - 1);
    for (int j = 1; j <= kGridPoints; ++j) doc.gphi[j] = GridPhi(doc.phi[1] + doc.phioff, j);
    return doc;
}

// A path in the temporary folder that no other test process uses at the same time.
inline std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("dunmor-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace dunmor::test
