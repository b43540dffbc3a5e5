#pragma once
// Named system sounds ("RestoreUp", "SystemAsterisk", ...). A sound plays only when the
// machine has an audio output; otherwise nothing happens. Playing never fails.
#include <QString>
#include <QPointer>
#include <QProcess>
#include <functional>

namespace dunmor {

// True when an audio output device exists.
bool HaveAudioOutput();
enum class SoundWait { Async, Sync };

// The program's sounds: one object, held by the program's services, that knows the sound it
// started last.
class Sounds {
public:
    // Plays the named sound when an audio output exists, without waiting for its end.
    void Play(const QString& name) { Play(name, SoundWait::Async, false); }
    // The same, either returning at once or waiting until the sound has played; with
    // skipWhilePlaying the sound is left out while another one of the program is still playing.
    void Play(const QString& name, SoundWait wait, bool skipWhilePlaying);
    // The system beep; the listener hears it as "Beep".
    void Beep();
    // For tests: receives every sound asked for (whether or not it could play), nullptr to stop.
    void SetListener(std::function<void(const QString&)> listener) { listener_ = std::move(listener); }

private:
    std::function<void(const QString&)> listener_;
    QPointer<QProcess> playing_;  // the sound started last, while it plays
};

}  // namespace dunmor
