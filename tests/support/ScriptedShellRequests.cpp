/*
 * Registers itself as the services' shell on construction; Open records every address and pops a
 * queued answer, returning true once the queue is empty.
 */
#include "ScriptedShellRequests.h"

#include "platform/Services.h"

namespace dunmor {

ScriptedShellRequests::ScriptedShellRequests(Services& services) : services_(services) { services_.SetShell(this); }

ScriptedShellRequests::~ScriptedShellRequests()
{
    // Clears the shell only if it is still this one, so a later twin that replaced it stays
    // registered.
    if (&services_.shell() == this) services_.SetShell(nullptr);
}

bool ScriptedShellRequests::Open(QWidget*, const QString& address)
{
    opened_.push_back(address);
    if (results_.empty()) return true;
    const bool made = results_.front();
    results_.pop_front();
    return made;
}

}  // namespace dunmor
