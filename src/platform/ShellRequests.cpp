#include "platform/ShellRequests.h"

#include <QDesktopServices>
#include <QUrl>

namespace dunmor {

bool ShellRequests::Open(QWidget*, const QString& address)
{
    // The address arrives encoded: taken as it stands, nothing in it is decoded or re-split.
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace dunmor
