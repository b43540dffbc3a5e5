#pragma once
// Names the program goes by.
namespace dunmor {

inline constexpr const char* kAppName = "Dunmor";            // settings section, short name
inline constexpr const char* kAppFullName = "Pexor Dunmor";  // maker and program: the title
inline constexpr const char* kProgramTitle = kAppFullName;

}  // namespace dunmor
