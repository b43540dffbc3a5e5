#include "platform/ShellRequests.h"

#include <QDesktopServices>
#include <QUrl>

namespace dunmor {

namespace {
ShellRequests g_system;
ShellRequests* g_installed = nullptr;
}  // namespace

ShellRequests& ShellRequests::Instance() { return g_installed ? *g_installed : g_system; }

void ShellRequests::Install(ShellRequests* requests) { g_installed = requests; }

bool ShellRequests::Open(QWidget*, const QString& address)
{
    // The address arrives encoded: taken as it stands, nothing in it is decoded or re-split.
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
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
