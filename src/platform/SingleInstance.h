#pragma once
// One running instance per user and settings tree. The first instance holds a lock file beside
// the settings and listens on a local socket; a later start finds the lock held, asks the
// running instance over the socket to come to the front, and ends. A lock left by an instance
// that was killed is taken over.
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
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

    // The new instance's side: true when a running instance answered under `key` and has come
    // to the front (then plays "RestoreUp"); false when none answers.
    static bool FocusRunning(const QString& key, int timeoutMs = 2000, Sounds* sounds = nullptr);

private:
    enum class Call { Answered, Silent, NoServer };
    static Call CallRunning(const QString& key, int timeoutMs);
    void OnConnection();

    Sounds* sounds_ = nullptr;
    QLockFile lock_;
    QString key_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
};

}  // namespace dunmor
