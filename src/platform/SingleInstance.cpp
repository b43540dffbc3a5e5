#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSettings>
#include <QThread>
#include <QWidget>

#include "common/AppInfo.h"
#include "platform/Sounds.h"

namespace dunmor {

namespace {
const QByteArray kActivate = "activate\n";
const QByteArray kDone = "done\n";
}  // namespace

QString SingleInstance::DefaultLockPath()
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Pexor", kAppName);
    return QDir(QFileInfo(settings.fileName()).absolutePath()).filePath(QString(kAppName) + ".lock");
}

QString SingleInstance::KeyFor(const QString& lockPath)
{
    // One name per settings tree: the lock file's place tells users and trees apart.
    const QByteArray path = QDir::cleanPath(QFileInfo(lockPath).absoluteFilePath()).toUtf8();
    return "Pexor.Dunmor." + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(12));
}

SingleInstance::SingleInstance(const QString& lockPath, Sounds* sounds, QObject* parent)
    : QObject(parent), sounds_(sounds), lock_(lockPath), key_(KeyFor(lockPath))
{
    // Only a lock whose owner has ended counts as stale, however old it is: a frozen instance
    // keeps its claim.
    lock_.setStaleLockTime(0);
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
}

SingleInstance::~SingleInstance()
{
    if (server_) server_->close();
}

bool SingleInstance::Claim(int answerMs)
{
    // The running instance may still be starting (not yet listening) or just ending (lock not
    // yet free): try again for a while, then leave the settings to it.
    const QDeadlineTimer deadline(5000 + 2 * answerMs);
    for (;;) {
        if (lock_.tryLock(0)) {
            // The socket of an instance that was killed goes with its lock.
            QLocalServer::removeServer(key_);
            return true;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            // No lock can be kept here (a folder that cannot be written): the socket alone decides.
            return CallRunning(key_, answerMs) == Call::NoServer;
        }
        switch (CallRunning(key_, answerMs)) {
        case Call::Answered:
            if (sounds_) sounds_->Play("RestoreUp");
            return false;
        case Call::Silent:
            return false;  // found but frozen: it keeps the settings all the same
        case Call::NoServer:
            if (deadline.hasExpired()) return false;
            QThread::msleep(20);
            break;
        }
    }
}

void SingleInstance::Serve(QWidget* window)
{
    window_ = window;
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    }
    // Holding the lock, this instance owns the name: a socket file left under it is stale.
    if (!server_->isListening() && !server_->listen(key_)) {
        QLocalServer::removeServer(key_);
        server_->listen(key_);
    }
}

bool SingleInstance::listening() const { return server_ && server_->isListening(); }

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

SingleInstance::Call SingleInstance::CallRunning(const QString& key, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(key);
    if (!s.waitForConnected(timeoutMs)) return Call::NoServer;
    s.write(kActivate);
    if (!s.waitForBytesWritten(timeoutMs)) return Call::Silent;
    while (!s.canReadLine())
        if (!s.waitForReadyRead(timeoutMs)) return Call::Silent;
    return s.readLine() == kDone ? Call::Answered : Call::Silent;
}

bool SingleInstance::FocusRunning(const QString& key, int timeoutMs, Sounds* sounds)
{
    if (CallRunning(key, timeoutMs) != Call::Answered) return false;
    if (sounds) sounds->Play("RestoreUp");
    return true;
}

}  // namespace dunmor
