#pragma once
// One running instance per user and settings tree. The first instance holds a lock file beside
// the settings and listens on a local socket; a later start finds the lock held, asks the
// running instance over the socket to come to the front, and ends. Only a running copy of the
// program holds the lock: whatever a copy that ended left in its place (an empty or garbled
// file, a folder, the number of a process that is now another program) is taken over.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

namespace dunmor {
class Sounds;
}

namespace dunmor {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock file of the settings tree in use: beside the program's settings file.
    static QString DefaultLockPath();
    // The socket name that belongs to a lock file.
    static QString KeyFor(const QString& lockPath);
    // Where the lock of a settings tree is kept when its folder cannot hold one (a folder that
    // cannot be written): in the folder of temporary files, under the tree's socket name.
    static QString SpareLockPath(const QString& lockPath);

    // The sounds (nullptr for none) play "RestoreUp" when a running instance came to the front.
    explicit SingleInstance(const QString& lockPath = DefaultLockPath(), Sounds* sounds = nullptr,
                            QObject* parent = nullptr);
    ~SingleInstance() override;
    QString key() const { return key_; }

    // Claims the settings tree. True: no other instance runs, and this one starts. False: a
    // live instance holds it; it has been asked to come to the front (when it answers within
    // answerMs), and this one must end.
    bool Claim(int answerMs = 2000);

    // The running instance's side: listens and, on a call, restores `window` if minimised and
    // brings it to the front.
    void Serve(QWidget* window);
    bool listening() const;

    // The new instance's side: true when a running instance answered under `key` and its
    // window has come to the front (then plays "RestoreUp"); false when none answers.
    static bool FocusRunning(const QString& key, int timeoutMs = 2000, Sounds* sounds = nullptr);

private:
    enum class Call { Answered, Silent, NoServer };
    static Call CallRunning(const QString& key, int timeoutMs);
    // Whether this instance now holds the lock at `path`, a running copy holds it, or no lock
    // can be kept there.
    enum class Hold { Mine, Taken, Unavailable };
    Hold TryHold(const QString& path);
    void Release();
    void OnConnection();

    Sounds* sounds_ = nullptr;
    QString lockPath_;
    QString key_;
    QString heldPath_;  // the lock this instance holds, "" for none
#ifdef Q_OS_UNIX
    int heldFd_ = -1;
#else
    std::unique_ptr<QLockFile> heldLock_;
#endif
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};

}  // namespace dunmor
