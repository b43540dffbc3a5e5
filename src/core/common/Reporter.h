#pragma once
// The way the core shows a message and gets an answer: the window layer puts message boxes
// behind it, tests a scripted twin.
#include <string>

namespace dunmor {

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };

// Answers as the message box reports them.
enum MsgAnswer : int { kAnswerOK = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class Reporter {
public:
    virtual ~Reporter() = default;
    virtual int Message(const std::string& text, const std::string& title, MsgIcon icon,
                        MsgButtons buttons) = 0;
};

}  // namespace dunmor
