#pragma once
// Message boxes and the text input box. The program's services hand the windows one Dialogs
// object: the real boxes, or in tests the scripted twin that answers from a script.
#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/Reporter.h"

class QWidget;

namespace dunmor {

class Dialogs : public Reporter {
public:
    virtual ~Dialogs() = default;

    int Message(const std::string& text, const std::string& title, MsgIcon icon,
                MsgButtons buttons) override;
    virtual int MessageBox(const QString& text, const QString& title, MsgIcon icon,
                           MsgButtons buttons);
    // The text typed, or nothing when the user cancelled.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                            const QString& proposed);
};

// Shortcuts for the windows; an empty title is the program's title.
int MsgBox(Dialogs& dialogs, const QString& text, MsgIcon icon = MsgIcon::None,
           MsgButtons buttons = MsgButtons::OK, const QString& title = QString());
std::optional<QString> InputBox(Dialogs& dialogs, const QString& prompt, const QString& title,
                                const QString& proposed);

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

    const std::vector<Shown>& shown() const { return shown_; }
    const Shown& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }

    int MessageBox(const QString& text, const QString& title, MsgIcon icon,
                   MsgButtons buttons) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& proposed) override;

private:
    std::deque<int> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::vector<Shown> shown_;
};

}  // namespace dunmor
