/*
 * Records each file dialog request and answers it from a queue, and is registered with the
 * services while it lives.
 */
#include "ScriptedFileDialogs.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Services.h"

namespace dunmor {

ScriptedFileDialogs::ScriptedFileDialogs(Services& services) : services_(services) { services_.SetFileDialogs(this); }

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    // Unregisters only if the services still hold this object, so a service set later stays in
    // place.
    if (&services_.fileDialogs() == this) services_.SetFileDialogs(nullptr);
}

std::optional<FileDialogAnswer> ScriptedFileDialogs::Run(const FileDialogRequest& request, QWidget*)
{
    shown_.push_back(request);
    while (!answers_.empty()) {
        std::optional<FileDialogAnswer> answer = std::move(answers_.front());
        answers_.pop_front();
        if (!answer) return std::nullopt;
        bool mustExist = !request.save && (request.flags & kFileMustExist);
        // An open request with kFileMustExist skips any answer whose completed path names no
        // existing file and takes the next one.
        if (mustExist && !QFileInfo::exists(QDir::fromNativeSeparators(Complete(request, answer->path)))) continue;
        return answer;
    }
    return std::nullopt;
}

}  // namespace dunmor
