#pragma once
// The program's number format with another decimal separator for the life of the object, as
// the program's start sets it from the system's number format.
#include <locale>

#include "common/NumVal.h"

namespace dunmor::test {

class UseDecimalSeparator {
public:
    explicit UseDecimalSeparator(char separator) : before_(std::locale::global(NumberLocale(separator))) {}
    ~UseDecimalSeparator() { std::locale::global(before_); }
    UseDecimalSeparator(const UseDecimalSeparator&) = delete;
    UseDecimalSeparator& operator=(const UseDecimalSeparator&) = delete;

private:
    std::locale before_;
};

}  // namespace dunmor::test
