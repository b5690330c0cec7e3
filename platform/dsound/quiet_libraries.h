// Keeps the audio libraries from writing to the program's standard error. Without a sound card
// the ALSA library prints a dozen lines of its own for every device it fails to open, and OpenAL
// Soft prints its errors; the engine reports a missing device itself, once.
#pragma once

namespace vanta::dsound {

// Replaces the ALSA library's error printer with a silent one (when that library is installed)
// and turns OpenAL Soft's log off unless ALSOFT_LOGLEVEL is set. Call before opening any audio
// device; later calls do nothing.
void QuietAudioLibraries();

}  // namespace vanta::dsound
