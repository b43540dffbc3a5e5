/*
 * Shows message boxes and the text input box through Qt. The public entry points (Message,
 * MessageBox, InputBox) first run the before-showing hook and then call the virtual ShowMessageBox
 * or ShowInputBox, so a subclass that replaces only the Show methods still gets the hook. The free
 * MsgBox and InputBox functions put the program title in place of an empty title before passing
 * the call on.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "common/AppInfo.h"

namespace dunmor {

namespace {
// Each CRLF pair becomes one newline before the text reaches the Qt box. A lone carriage return is
// left as it is.
QString ForDisplay(QString text) { return text.replace("\r\n", "\n"); }
}  // namespace

int Dialogs::Message(const std::string& text, const std::string& title, MsgIcon icon,
                     MsgButtons buttons)
{
    // QString::fromStdString reads both strings as UTF-8.
    return MessageBox(QString::fromStdString(text), QString::fromStdString(title), icon, buttons);
}

void Dialogs::BeforeShowing() const
{
    // An empty std::function means no hook. Calling an empty one would throw
    // std::bad_function_call.
    if (beforeShowing_) beforeShowing_();
}

int Dialogs::MessageBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    BeforeShowing();
    // The hook runs before the virtual call, so it runs whichever Show override answers.
    return ShowMessageBox(text, title, icon, buttons);
}

std::optional<QString> Dialogs::InputBox(const QString& prompt, const QString& title,
                                         const QString& proposed)
{
    BeforeShowing();
    return ShowInputBox(prompt, title, proposed);
}

int Dialogs::ShowMessageBox(const QString& text, const QString& title, MsgIcon icon,
                            MsgButtons buttons)
{
    QMessageBox box(QApplication::activeWindow());
    // Callers that reach MessageBox directly with an empty title also get the program title.
    box.setWindowTitle(title.isEmpty() ? QString(kProgramTitle) : title);
    box.setText(ForDisplay(text));
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return kAnswerYes;
    case QMessageBox::No: return kAnswerNo;
    case QMessageBox::Cancel: return kAnswerCancel;
    // Any result other than Yes, No or Cancel lands here, for example Ok from an OK or OKCancel
    // box. For a YesNo box it counts as No, and otherwise as OK.
    default: return buttons == MsgButtons::YesNo ? kAnswerNo : kAnswerOK;
    }
}

std::optional<QString> Dialogs::ShowInputBox(const QString& prompt, const QString& title,
                                             const QString& proposed)
{
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(),
                                         title.isEmpty() ? QString(kProgramTitle) : title,
                                         ForDisplay(prompt), QLineEdit::Normal, proposed, &ok);
    // ok is false only when the user cancelled. Accepted empty text comes back as an empty string,
    // not as nullopt.
    if (!ok) return std::nullopt;
    return text;
}

int MsgBox(Dialogs& dialogs, const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title)
{
    return dialogs.MessageBox(text, title.isEmpty() ? QString(kProgramTitle) : title,
                                          icon, buttons);
}

std::optional<QString> InputBox(Dialogs& dialogs, const QString& prompt, const QString& title,
                                const QString& proposed)
{
    return dialogs.InputBox(prompt, title.isEmpty() ? QString(kProgramTitle) : title,
                                        proposed);
}

}  // namespace dunmor
