#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "platform/Sounds.h"

namespace dunmor {

namespace {
const QByteArray kActivate = "activate\n";
const QByteArray kDone = "done\n";
}  // namespace

QString SingleInstance::DefaultKey() { return KeyFor(QDir::homePath()); }

QString SingleInstance::KeyFor(const QString& homeFolder)
{
    // One name per user: the home folder tells users apart.
    const QByteArray home = QDir::cleanPath(homeFolder).toUtf8();
    return "Pexor.Dunmor." + QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
}

SingleInstance::SingleInstance(QWidget* window, const QString& key, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), window_(window)
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(key)) {
        // A socket left behind by an instance that did not end cleanly.
        QLocalServer::removeServer(key);
        server_->listen(key);
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() { server_->close(); }

bool SingleInstance::listening() const { return server_->isListening(); }

void SingleInstance::OnConnection()
{
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) return;
            if (s->readLine() != kActivate) return;
            if (window_) {
                if (window_->isMinimized())
                    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
                window_->show();
                window_->raise();
                window_->activateWindow();
            }
            s->write(kDone);
            s->flush();
        });
    }
}

bool SingleInstance::FocusRunning(const QString& key, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(key);
    if (!s.waitForConnected(timeoutMs)) return false;
    s.write(kActivate);
    if (!s.waitForBytesWritten(timeoutMs)) return false;
    while (!s.canReadLine())
        if (!s.waitForReadyRead(timeoutMs)) return false;
    if (s.readLine() != kDone) return false;
    PlaySystemSound("RestoreUp");
    return true;
}

}  // namespace dunmor
