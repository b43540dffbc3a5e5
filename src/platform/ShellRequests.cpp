#include "platform/ShellRequests.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/Services.h"

namespace dunmor {

bool ShellRequests::Open(QWidget*, const QString& address)
{
    // The address arrives encoded: taken as it stands, nothing in it is decoded or re-split.
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

ScriptedShellRequests::ScriptedShellRequests(Services& services) : services_(services) { services_.SetShell(this); }

ScriptedShellRequests::~ScriptedShellRequests()
{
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
