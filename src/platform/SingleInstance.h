#pragma once
// One running instance per user: the first instance listens on a local socket; a later
// start finds it there, asks it to come to the front and ends.
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QWidget;

namespace dunmor {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name of this program for the current user, and for the user of a home folder.
    static QString DefaultKey();
    static QString KeyFor(const QString& homeFolder);

    // The running instance's side: listens under `key` and, on a call, restores `window` if
    // minimised and brings it to the front.
    explicit SingleInstance(QWidget* window, const QString& key = DefaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;
    bool listening() const;

    // The new instance's side: true when a running instance answered under `key` and has
    // come to the front (then plays "RestoreUp"); false when none answers.
    static bool FocusRunning(const QString& key = DefaultKey(), int timeoutMs = 2000);

private:
    void OnConnection();
    QLocalServer* server_;
    QWidget* window_;
};

}  // namespace dunmor
