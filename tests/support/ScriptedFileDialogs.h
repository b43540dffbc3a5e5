#pragma once
// The file dialogs' scripted twin for tests and tools.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/FileDialog.h"

namespace dunmor {

class Services;

// The scripted twin: answers from a queue and records every dialog shown. It behaves as the
// dialog would with the answer typed in: a bare answer names a file in the start folder,
// DefaultExt is added, and with kFileMustExist an answer naming no existing file is refused and
// the next answer taken. With no answer left the dialog is cancelled.
class ScriptedFileDialogs : public FileDialogService {
public:
    // Handed in to the services for its lifetime.
    explicit ScriptedFileDialogs(Services& services);
    ~ScriptedFileDialogs() override;

    void QueueAnswer(const QString& path, int filterIndex = 0) { answers_.push_back(FileDialogAnswer{path, filterIndex}); }
    void QueueCancel() { answers_.push_back(std::nullopt); }
    size_t pending() const { return answers_.size(); }

    const std::vector<FileDialogRequest>& shown() const { return shown_; }
    const FileDialogRequest& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }

    std::optional<FileDialogAnswer> Run(const FileDialogRequest& request, QWidget* owner) override;

private:
    Services& services_;
    std::deque<std::optional<FileDialogAnswer>> answers_;
    std::vector<FileDialogRequest> shown_;
};

}  // namespace dunmor
