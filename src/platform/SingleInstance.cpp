#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QThread>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/AppInfo.h"
#include "platform/Sounds.h"

namespace dunmor {

namespace {
const QByteArray kActivate = "activate\n";
const QByteArray kDone = "done\n";
const QByteArray kNoWindow = "no window\n";

#ifdef Q_OS_UNIX
// What the lock file tells a reader about its owner, in the lines QLockFile writes and reads:
// process id, program name, host, machine and boot.
QByteArray OwnerText()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

bool SameFile(int fd, const QByteArray& name)
{
    struct stat held {}, there {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

// Something in the lock's place that cannot be opened as a lock file (a folder, a link, a file
// without access) is no running copy's lock: it is removed, under a lock on its folder so that
// starts that meet here remove only what is still in the way. False when it cannot be removed.
bool ClearWhatIsInTheWay(const QByteArray& name)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    bool cleared = false;
    if (::flock(dir, LOCK_EX) == 0) {
        struct stat st {};
        const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            cleared = true;  // a lock file stands there now
        } else if (::lstat(name.constData(), &st) != 0) {
            cleared = errno == ENOENT;  // gone already; otherwise the folder cannot be reached
        } else {
            cleared = (S_ISDIR(st.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData())) == 0;
        }
        ::flock(dir, LOCK_UN);
    }
    ::close(dir);
    return cleared;
}
#endif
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

QString SingleInstance::SpareLockPath(const QString& lockPath)
{
    return QDir(QDir::tempPath()).filePath(KeyFor(lockPath) + ".lock");
}

SingleInstance::SingleInstance(const QString& lockPath, Sounds* sounds, QObject* parent)
    : QObject(parent), sounds_(sounds), lockPath_(lockPath), key_(KeyFor(lockPath))
{
    QDir().mkpath(QFileInfo(lockPath).absolutePath());
}

SingleInstance::~SingleInstance()
{
    if (server_) server_->close();
    Release();
}

#ifdef Q_OS_UNIX
// The lock is a lock of the system on the open file, which ends with the process that holds it
// (however it ends) and is not handed to programs it starts. So a lock that nobody holds is free
// whatever the file says, and a held one belongs to a running copy, even a frozen one.
SingleInstance::Hold SingleInstance::TryHold(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (!ClearWhatIsInTheWay(name)) return Hold::Unavailable;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            return held ? Hold::Taken : Hold::Unavailable;
        }
        // An owner that was just ending may have removed the file this one opened.
        if (!SameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        // The owner's lines, for a reader; the lock holds whether or not they could be written.
        const QByteArray owner = OwnerText();
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, owner.constData(), owner.size(), 0) == owner.size())
            ::fdatasync(fd);
        heldFd_ = fd;
        heldPath_ = path;
        return Hold::Mine;
    }
    return Hold::Unavailable;
}

void SingleInstance::Release()
{
    if (heldFd_ < 0) return;
    // Removed while still held, so that no later start opens a file that is about to go.
    const QByteArray name = QFile::encodeName(heldPath_);
    if (SameFile(heldFd_, name)) ::unlink(name.constData());
    ::close(heldFd_);
    heldFd_ = -1;
    heldPath_.clear();
}
#else
SingleInstance::Hold SingleInstance::TryHold(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // only a lock whose owner has ended is stale
    if (lock->tryLock(0)) {
        heldLock_ = std::move(lock);
        heldPath_ = path;
        return Hold::Mine;
    }
    return lock->error() == QLockFile::LockFailedError ? Hold::Taken : Hold::Unavailable;
}

void SingleInstance::Release()
{
    heldLock_.reset();
    heldPath_.clear();
}
#endif

bool SingleInstance::Claim(int answerMs)
{
    // The running instance may still be starting (not yet listening) or just ending (lock not
    // yet free): try again for a while, then leave the settings to it.
    const QDeadlineTimer deadline(5000 + 2 * answerMs);
    for (;;) {
        Hold hold = TryHold(lockPath_);
        if (hold == Hold::Unavailable) hold = TryHold(SpareLockPath(lockPath_));
        if (hold == Hold::Mine) {
            // The socket of an instance that was killed goes with its lock.
            QLocalServer::removeServer(key_);
            return true;
        }
        if (hold == Hold::Unavailable) {
            // No lock can be kept anywhere: the socket alone decides.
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
            // "done" says that the window is on the screen now.
            s->write(window_ && window_->isVisible() ? kDone : kNoWindow);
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
