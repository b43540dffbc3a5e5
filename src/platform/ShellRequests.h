#pragma once
// Shell requests: a web page or a mail link handed to the program the system has for it. The
// program's services hold one; tests hand in the scripted twin that records the requests.
#include <QString>

class QWidget;

namespace dunmor {

class ShellRequests {
public:
    virtual ~ShellRequests() = default;

    // Opens an address ("https://...", "mailto:..."; already percent-encoded). False when the
    // request could not be made (no program takes it); what the program then does is not seen.
    virtual bool Open(QWidget* owner, const QString& address);
};

}  // namespace dunmor
