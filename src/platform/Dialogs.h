#pragma once
// Message boxes and the text input box. The program's services hand the windows one Dialogs
// object: the real boxes, or in tests the scripted twin that answers from a script.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "common/Reporter.h"

class QWidget;

namespace dunmor {

class Dialogs : public Reporter {
public:
    virtual ~Dialogs() = default;

    int Message(const std::string& text, const std::string& title, MsgIcon icon,
                MsgButtons buttons) override;
    int MessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons);
    // The text typed, or nothing when the user cancelled.
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& proposed);

    // Run before every box is shown: what the main window must finish drawing before a box
    // stands over it. Empty for none.
    void SetBeforeShowing(std::function<void()> hook) { beforeShowing_ = std::move(hook); }

protected:
    virtual int ShowMessageBox(const QString& text, const QString& title, MsgIcon icon,
                               MsgButtons buttons);
    virtual std::optional<QString> ShowInputBox(const QString& prompt, const QString& title,
                                                const QString& proposed);

private:
    void BeforeShowing() const;

    std::function<void()> beforeShowing_;
};

// Shortcuts for the windows; an empty title is the program's title.
int MsgBox(Dialogs& dialogs, const QString& text, MsgIcon icon = MsgIcon::None,
           MsgButtons buttons = MsgButtons::OK, const QString& title = QString());
std::optional<QString> InputBox(Dialogs& dialogs, const QString& prompt, const QString& title,
                                const QString& proposed);

}  // namespace dunmor
