#pragma once
// Shared by the libFuzzer targets of the file readers: the readers take a path, so each input
// is written to a temporary file of this process first; a broken invariant aborts, which the
// fuzzer reports as a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sample/ClassGrid.h"
#include "sample/SampleDoc.h"

namespace dunmor::fuzz {

class InputFile {
public:
    // In memory (/dev/shm) where there is such a folder, else in the temporary folder.
    explicit InputFile(const char* name)
    {
        std::error_code ec;
        std::filesystem::path dir = "/dev/shm";
        if (!std::filesystem::is_directory(dir, ec)) dir = std::filesystem::temp_directory_path();
        path_ = (dir / ("dunmor-fuzz-" + std::to_string(::getpid()) + "-" + name)).string();
    }
    ~InputFile() { std::remove(path_.c_str()); }

    // Replaces the file with one holding the fuzz input; its path. A new file each time: ext4
    // flushes a file that was truncated and written again to disk when it is closed, slowly.
    const std::string& Write(const uint8_t* data, size_t size)
    {
        std::remove(path_.c_str());
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        if (!f) { std::perror(path_.c_str()); std::abort(); }
        if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
        return path_;
    }
    const std::string& Write(const std::string& text)
    {
        return Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

private:
    std::string path_;
};

// A document on an empty class grid, as the grid options leave it before a file is read.
inline SampleDoc GridDoc(int ndat)
{
    SampleDoc doc;
    if (ndat == 26) SetUpFullPhi(doc);
    else SetUpHalfPhi(doc);
    return doc;
}

// A text field that the writers can quote: one without a double quote.
inline bool Quotable(const std::string& text) { return text.find('"') == std::string::npos; }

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
    if (texts && (a.title != b.title || a.sample != b.sample)) return false;
    if (a.wt != b.wt || a.wtot != b.wtot || a.gwt != b.gwt) return false;
    if (a.imodel != b.imodel || a.npop != b.npop) return false;
    if (all && (a.bskipls != b.bskipls || a.pfix != b.pfix)) return false;
    for (int k = 1; k <= (all ? kMaxPops : a.npop); ++k) {
        if (a.pmode[k] != b.pmode[k] || a.pdisp[k] != b.pdisp[k] || a.pfrac[k] != b.pfrac[k])
            return false;
    }
    return a.trcoarse == b.trcoarse && a.trfine == b.trfine;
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
