#pragma once
// Documents on an empty class grid, as the grid options set them up.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "sample/ClassGrid.h"
#include "sample/SampleDoc.h"

namespace dunmor::test {

inline SampleDoc GridDoc(int ndat)
{
    SampleDoc doc;
    if (ndat == 26) SetUpFullPhi(doc);
    else SetUpHalfPhi(doc);
    return doc;
}

// A path in the temporary folder that no other test process uses at the same time.
inline std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("dunmor-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace dunmor::test
