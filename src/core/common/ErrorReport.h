#pragma once
// The one shape of an error report: the procedure's name, " error:", one or two line breaks
// and the description, shown with the information icon under the program title.
#include <string>

#include "common/Reporter.h"

namespace dunmor {

std::string ErrorText(const std::string& name, const std::string& description, int lineBreaks = 1);
// The variant with " error: " and no line break.
std::string ErrorTextInline(const std::string& name, const std::string& description);

void ShowError(Reporter& reporter, const std::string& name, const std::string& description,
               int lineBreaks = 1);
void ShowErrorInline(Reporter& reporter, const std::string& name, const std::string& description);

}  // namespace dunmor
