#pragma once
// Named system sounds ("RestoreUp", "SystemAsterisk", ...). A sound plays only when the
// machine has an audio output; otherwise nothing happens. Playing never fails.
#include <QString>
#include <functional>

namespace dunmor {

// True when an audio output device exists.
bool HaveAudioOutput();
// Plays the named sound when an audio output exists, without waiting for its end.
void PlaySystemSound(const QString& name);
// The same, either returning at once or waiting until the sound has played; with
// skipWhilePlaying the sound is left out while another one of the program is still playing.
enum class SoundWait { Async, Sync };
void PlaySystemSound(const QString& name, SoundWait wait, bool skipWhilePlaying);
// The system beep; the listener hears it as "Beep".
void Beep();
// For tests: receives every sound asked for (whether or not it could play), nullptr to stop.
void SetSoundListener(std::function<void(const QString&)> listener);

}  // namespace dunmor
