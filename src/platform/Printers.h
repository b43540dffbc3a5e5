#pragma once
// Whether the program can print.

namespace dunmor {

// True when a printer is installed. Qt's own PDF printer counts, as a print-to-PDF printer
// does on current desktops, so this holds wherever the print support is present.
bool SystemHasPrinters();

}  // namespace dunmor
