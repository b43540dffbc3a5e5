#pragma once
// Shell requests: a web page or a mail link handed to the program the system has for it. The
// program's services hold one; tests hand in the scripted twin that records the requests.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace dunmor {
class Services;
}

namespace dunmor {

class ShellRequests {
public:
    virtual ~ShellRequests() = default;

    // Opens an address ("https://...", "mailto:..."; already percent-encoded). False when the
    // request could not be made (no program takes it); what the program then does is not seen.
    virtual bool Open(QWidget* owner, const QString& address);
};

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
