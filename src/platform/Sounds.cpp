/*
 * Plays a named sound by mapping its name to a freedesktop theme name, then trying that name's
 * files under the system's stereo theme folder against each installed player. If nothing plays, or
 * the system is not Linux, the application beep sounds instead. Every request first reaches the
 * test listener.
 */
#include "platform/Sounds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace dunmor {

namespace {
// The freedesktop sound theme's name for a named system sound.
QString ThemeName(const QString& name)
{
    // Names match without regard to case. RestoreUp and RestoreDown share one sound, and any name
    // not listed plays as "bell".
    if (name.compare("RestoreUp", Qt::CaseInsensitive) == 0) return "window-attention";
    if (name.compare("SystemExclamation", Qt::CaseInsensitive) == 0) return "dialog-warning";
    if (name.compare("SystemHand", Qt::CaseInsensitive) == 0) return "dialog-error";
    if (name.compare("SystemAsterisk", Qt::CaseInsensitive) == 0) return "dialog-information";
    if (name.compare("SystemQuestion", Qt::CaseInsensitive) == 0) return "window-question";
    if (name.compare("RestoreDown", Qt::CaseInsensitive) == 0) return "window-attention";
    return "bell";
}
}  // namespace

bool HaveAudioOutput()
{
#ifdef Q_OS_LINUX
    // A playback device of the sound system: "pcmCCDp" entries under /dev/snd.
    const QStringList pcm = QDir("/dev/snd").entryList({"pcm*p"}, QDir::System | QDir::Files);
    return !pcm.isEmpty();
#else
    return true;
#endif
}

void Sounds::Play(const QString& name, SoundWait wait, bool skipWhilePlaying)
{
    // The listener hears the request before the audio test, so tests see sounds even on machines
    // without output.
    if (listener_) listener_(name);
    if (!HaveAudioOutput()) return;
    // playing_ empties itself once the finished process is deleted, so only a sound still running
    // holds this one back.
    if (skipWhilePlaying && playing_ && playing_->state() != QProcess::NotRunning) return;
#ifdef Q_OS_LINUX
    const QString theme = ThemeName(name);
    for (const char* ext : {".oga", ".ogg", ".wav"}) {
        const QString file = "/usr/share/sounds/freedesktop/stereo/" + theme + ext;
        if (!QFileInfo::exists(file)) continue;
        for (const char* player : {"paplay", "pw-play", "aplay"}) {
            const QString exe = QStandardPaths::findExecutable(player);
            if (exe.isEmpty()) continue;
            auto* process = new QProcess(qApp);
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            process->start(exe, {file});
            // A player that has not started within a second is dropped and the next is tried; if
            // all fail for every file, the beep below sounds.
            if (!process->waitForStarted(1000)) {
                delete process;
                continue;
            }
            playing_ = process;
            if (wait == SoundWait::Sync) process->waitForFinished(5000);
            return;
        }
    }
#else
    Q_UNUSED(wait);
#endif
    QApplication::beep();
}

void Sounds::Beep()
{
    if (listener_) listener_("Beep");
    QApplication::beep();
}

}  // namespace dunmor
