/*
 * Runs help commands in a single help window that is reused. QPointer window_ becomes null when
 * the window closes, because it deletes itself on close. The first command that shows a file
 * builds the window; later commands load the new file into the same browser and bring the window
 * to the front.
 */
#include "platform/HelpViewer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "common/AppInfo.h"

namespace dunmor {

bool HelpViewer::Command(QWidget* owner, const QString& helpFile, int command)
{
    // kQuit closes the window if one is open and always succeeds; every other command number shows
    // the file.
    if (command == kQuit) {
        if (window_) window_->close();
        return true;
    }
    if (helpFile.isEmpty() || !QFileInfo(helpFile).isFile()) return false;
    if (!window_) {
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName("HelpViewer");
        w->setWindowTitle(QString(kAppFullName) + " Help");
        auto* browser = new QTextBrowser(w);
        browser->setObjectName("helpText");
        browser->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        w->resize(640, 560);
        // The new window is centred over the owner's window.
        if (owner) w->move(owner->geometry().center() - w->rect().center());
        window_ = w;
    }
    auto* browser = window_->findChild<QTextBrowser*>("helpText");
    browser->setSource(QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath()));
    // A file that loads nothing is not shown: the window is closed, which deletes it.
    if (browser->document()->isEmpty()) {
        window_->close();
        return false;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

}  // namespace dunmor
