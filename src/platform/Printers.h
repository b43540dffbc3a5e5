#pragma once
// Whether the program can print.
#include <optional>

namespace dunmor {

// True when a printer is installed. Qt's own PDF printer counts, as a print-to-PDF printer
// does on current desktops, so this holds wherever the print support is present.
bool HavePrinters();
// For tests: a fixed answer in place of the system's (nothing for the system's).
void OverrideHavePrinters(std::optional<bool> answer);

}  // namespace dunmor
