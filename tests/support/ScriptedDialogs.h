#pragma once
// The message and input boxes' scripted twin for tests and tools.
#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "platform/Dialogs.h"

namespace dunmor {

// The scripted twin: answers from queues and records every box shown.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        bool input = false;  // an input box rather than a message box
        QString text;        // message or prompt
        QString title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::OK;
        QString proposed;    // input box only
    };


    // Queued answers; without one a message box answers its first button (OK or Yes), a box
    // with Yes, No and Cancel answers Cancel (a test that did not expect it sees nothing
    // change), and an input box returns the proposed text.
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void QueueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    // Queued answers not yet taken by a message box.
    size_t pendingAnswers() const { return answers_.size(); }

    const std::vector<Shown>& shown() const { return shown_; }
    const Shown& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }

protected:
    int ShowMessageBox(const QString& text, const QString& title, MsgIcon icon,
                       MsgButtons buttons) override;
    std::optional<QString> ShowInputBox(const QString& prompt, const QString& title,
                                        const QString& proposed) override;

private:
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::vector<Shown> shown_;
};

}  // namespace dunmor
