#pragma once
// Helpers every window uses.
#include <QString>
#include <functional>
#include <string>

namespace dunmor {

// Runs one step of a sequence that goes on past failures: whatever the step throws ends that
// step only.
inline void Step(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
    }
}

// The text of a core string, and back: the core holds every text as UTF-8, and every text that
// crosses between a window and the core goes through these two.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace dunmor
