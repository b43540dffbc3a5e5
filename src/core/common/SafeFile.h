#pragma once
// Writing a file so that it is never left half written: the text goes to a temporary file in
// the same folder, is flushed to the disk, and only then takes the old file's place. Every
// writer of the program saves through here.
#include <cstddef>
#include <string>
#include <string_view>

namespace dunmor {

// The room a disk has left for the writes handed it: while on, they take `left` more bytes and
// are then refused with `error` (ENOSPC: a full disk), as a real disk does: a short write, then
// the failure. Writes without a limit, or with one that is off, take what the disk itself
// takes. Tests use it to show how a failing disk is met.
struct WriteLimit {
    bool on = false;
    std::size_t left = 0;
    int error = 0;
};

// Writes a text to a file, replacing it whole. On failure the old file stays as it was, no
// temporary file is left, and RunError says what happened: "Disk full", "Path not found",
// "Permission denied", "Device I/O error" or the system's own text. A temporary file of the
// same target that a killed save left behind is removed by the next save.
void WriteWholeFile(const std::string& path, std::string_view text, WriteLimit* limit = nullptr);

// The description of a failed write by its errno value.
std::string WriteErrorDescription(int error);

}  // namespace dunmor
