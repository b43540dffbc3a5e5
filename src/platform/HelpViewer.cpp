#include "platform/HelpViewer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "common/AppInfo.h"

namespace dunmor {

namespace {
QPointer<QWidget> g_window;
}

QWidget* HelpViewer::Window() { return g_window.data(); }

bool HelpViewer::Command(QWidget* owner, const QString& helpFile, int command)
{
    if (command == kQuit) {
        if (g_window) g_window->close();
        return true;
    }
    if (helpFile.isEmpty() || !QFileInfo(helpFile).isFile()) return false;
    if (!g_window) {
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
        if (owner) w->move(owner->geometry().center() - w->rect().center());
        g_window = w;
    }
    auto* browser = g_window->findChild<QTextBrowser*>("helpText");
    browser->setSource(QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath()));
    if (browser->document()->isEmpty()) {
        g_window->close();
        return false;
    }
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return true;
}

}  // namespace dunmor
