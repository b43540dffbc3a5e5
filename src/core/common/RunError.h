#pragma once
// A run-time failure of a procedure, carrying the description that its error report shows.
#include <stdexcept>
#include <string>

namespace dunmor {

class RunError : public std::runtime_error {
public:
    explicit RunError(const std::string& description) : std::runtime_error(description) {}
    std::string Description() const { return what(); }
};

// The usual descriptions.
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kInvalidCall = "Invalid procedure call or argument";
inline constexpr const char* kPastEnd = "Input past end of file";
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kPathNotFound = "Path not found";
inline constexpr const char* kPermissionDenied = "Permission denied";
inline constexpr const char* kDeviceIOError = "Device I/O error";
inline constexpr const char* kNotRegularFile = "Not a regular file";

// Reading past the end of a file is an error of its own kind, so readers can tell it apart.
class EndOfFileError : public RunError {
public:
    EndOfFileError() : RunError(kPastEnd) {}
};

}  // namespace dunmor
