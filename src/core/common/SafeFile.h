#pragma once
// Writing a file so that it is never left half written: the text goes to a temporary file in
// the same folder, is flushed to the disk, and only then takes the old file's place. Every
// writer of the program saves through here.
#include <cstddef>
#include <string>
#include <string_view>

namespace dunmor {

// Writes a text to a file, replacing it whole. On failure the old file stays as it was, no
// temporary file is left, and RunError says what happened: "Disk full", "Path not found",
// "Permission denied", "Device I/O error" or the system's own text. A temporary file of the
// same target that a killed save left behind is removed by the next save.
void WriteWholeFile(const std::string& path, std::string_view text);

// The description of a failed write by its errno value.
std::string WriteErrorDescription(int error);

// For tests: while one exists, the disk takes only `bytes` more bytes of the writes made
// through WriteWholeFile and then refuses the rest with `error` (ENOSPC: a full disk), as a
// real disk does: a short write, then the failure.
class DiskLimitForTests {
public:
    explicit DiskLimitForTests(std::size_t bytes, int error);
    ~DiskLimitForTests();
    DiskLimitForTests(const DiskLimitForTests&) = delete;
    DiskLimitForTests& operator=(const DiskLimitForTests&) = delete;
};

}  // namespace dunmor
