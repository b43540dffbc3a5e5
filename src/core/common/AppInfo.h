#pragma once
// Names the program goes by.
namespace dunmor {

inline constexpr const char* kAppName = "Dunmor";            // settings section, short name
inline constexpr const char* kAppFullName = "Pexor Dunmor";  // maker and program: the title
inline constexpr const char* kProgramTitle = kAppFullName;

// The program's version numbers, shown as major.minor(00).revision(0000).
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

}  // namespace dunmor
