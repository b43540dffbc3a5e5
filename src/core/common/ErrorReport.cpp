/*
 * Builds error texts as the name, " error:" and the description, split by a chosen number of CRLF
 * breaks or kept on one line, and shows them through the reporter as an information message with
 * an OK button under the program title.
 */
#include "common/ErrorReport.h"

#include "common/AppInfo.h"

namespace dunmor {

std::string ErrorText(const std::string& name, const std::string& description, int lineBreaks)
{
    std::string text = name + " error:";
    // A lineBreaks of zero or less adds nothing, so ("Disk", "full", 0) gives "Disk error:full"
    // with no space.
    for (int i = 0; i < lineBreaks; ++i) text += "\r\n";
    return text + description;
}

std::string ErrorTextInline(const std::string& name, const std::string& description)
{
    return name + " error: " + description;
}

void ShowError(Reporter& reporter, const std::string& name, const std::string& description,
               int lineBreaks)
{
    reporter.Message(ErrorText(name, description, lineBreaks), kProgramTitle, MsgIcon::Information,
                     MsgButtons::OK);
}

void ShowErrorInline(Reporter& reporter, const std::string& name, const std::string& description)
{
    reporter.Message(ErrorTextInline(name, description), kProgramTitle, MsgIcon::Information,
                     MsgButtons::OK);
}

}  // namespace dunmor
