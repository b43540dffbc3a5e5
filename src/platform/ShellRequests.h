#pragma once
// Shell requests: a web page or a mail link handed to the program the system has for it,
// behind one replaceable service so that tests can record the requests.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace dunmor {

class ShellRequests {
public:
    virtual ~ShellRequests() = default;
    // The service in use: the system's handlers unless a twin was installed.
    static ShellRequests& Instance();
    // Installs a replacement (nullptr returns to the system's handlers); the caller keeps it.
    static void Install(ShellRequests* requests);

    // Opens an address ("https://...", "mailto:..."; already percent-encoded). False when the
    // request could not be made (no program takes it); what the program then does is not seen.
    virtual bool Open(QWidget* owner, const QString& address);
};

// The scripted twin: records every address and answers from a queue (true when empty).
class ScriptedShellRequests : public ShellRequests {
public:
    ScriptedShellRequests() { Install(this); }
    ~ScriptedShellRequests() override { Install(nullptr); }

    void QueueResult(bool made) { results_.push_back(made); }
    const std::vector<QString>& opened() const { return opened_; }

    bool Open(QWidget* owner, const QString& address) override;

private:
    std::deque<bool> results_;
    std::vector<QString> opened_;
};

}  // namespace dunmor
