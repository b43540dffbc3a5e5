#pragma once
// Helpers every window uses.
#include <QString>
#include <functional>
#include <string>

#include "common/RunError.h"

namespace dunmor {

// Runs one step of a sequence that goes on past failures: a RunError (every failure the core
// and the platform report, arithmetic and file failures among them) ends that step only.
// Anything else is a fault of the program and goes on to the caller.
inline void Step(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RunError&) {
    }
}

// The text of a core string, and back: the core holds every text as UTF-8, and every text that
// crosses between a window and the core goes through these two.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace dunmor
