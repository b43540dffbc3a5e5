#pragma once
// Named system sounds ("RestoreUp", "SystemAsterisk", ...). A sound plays only when the
// machine has an audio output; otherwise nothing happens. Playing never fails.
#include <QString>
#include <functional>

namespace dunmor {

// True when an audio output device exists.
bool HaveAudioOutput();
// Plays the named sound when an audio output exists.
void PlaySystemSound(const QString& name);
// The system beep; the listener hears it as "Beep".
void Beep();
// For tests: receives every sound asked for (whether or not it could play), nullptr to stop.
void SetSoundListener(std::function<void(const QString&)> listener);

}  // namespace dunmor
