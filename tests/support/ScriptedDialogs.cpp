/*
 * Answers message and input boxes from the queues that QueueAnswer and QueueInput fill. Every box
 * is recorded in shown_ before it is answered, so a test can check boxes even when it queued
 * nothing.
 */
#include "ScriptedDialogs.h"

namespace dunmor {

int ScriptedDialogs::ShowMessageBox(const QString& text, const QString& title, MsgIcon icon,
                                    MsgButtons buttons)
{
    shown_.push_back({false, text, title, icon, buttons, {}});
    if (!answers_.empty()) {
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no queued answer, a Yes/No/Cancel box gives Cancel and any other box gives its first
    // button, Yes or OK.
    if (buttons == MsgButtons::YesNoCancel) return kAnswerCancel;
    return buttons == MsgButtons::YesNo ? kAnswerYes : kAnswerOK;
}

std::optional<QString> ScriptedDialogs::ShowInputBox(const QString& prompt, const QString& title,
                                                     const QString& proposed)
{
    shown_.push_back({true, prompt, title, MsgIcon::None, MsgButtons::OKCancel, proposed});
    if (inputs_.empty()) return proposed;
    // Taken apart, so that no moved-from optional is left for the compiler to puzzle over.
    const bool given = inputs_.front().has_value();
    const QString text = given ? *inputs_.front() : QString();
    inputs_.pop_front();
    // A queued nullopt stands for a cancelled input box.
    if (!given) return std::nullopt;
    return text;
}

}  // namespace dunmor
