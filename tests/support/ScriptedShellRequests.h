#pragma once
// The shell requests' scripted twin for tests.
#include <QString>
#include <deque>
#include <vector>

#include "platform/ShellRequests.h"

namespace dunmor {

class Services;

// The scripted twin: records every address and answers from a queue (true when empty).
class ScriptedShellRequests : public ShellRequests {
public:
    // Handed in to the services for its lifetime.
    explicit ScriptedShellRequests(Services& services);
    ~ScriptedShellRequests() override;

    void QueueResult(bool made) { results_.push_back(made); }
    const std::vector<QString>& opened() const { return opened_; }

    bool Open(QWidget* owner, const QString& address) override;

private:
    Services& services_;
    std::deque<bool> results_;
    std::vector<QString> opened_;
};

}  // namespace dunmor
