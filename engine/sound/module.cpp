// Sound module state, entries and the per-frame update.
#include "engine/sound/module.h"

#include "engine/core/errors.h"
#include "engine/shared/media_data.h"
#include "engine/sound/memory_exchange.h"
#include "engine/sound/temp_folder.h"
#include "platform/dsound/audio_device.h"
#include "platform/win/win.h"

namespace vanta::sound {

namespace {
SoundState state;

void ReleaseSounds() {
  EndRecordingSession();
  state.sounds.Clear();
  RemoveTempFolder();
}
// Without an audio device every sound command does nothing; the user hears of it once a run.
void ReportSoundOff() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  win::Notice("sound is off: no audio device");
}
}  // namespace

SoundState& State() { return state; }

bool InRange(int id) { return static_cast<std::uint32_t>(id) - 1u <= MaxSoundId - 1u; }

SoundRecord* FindForCommand(int id) {
  if (!InRange(id)) {
    RaiseError(3001);
    return nullptr;
  }
  SoundRecord* record = state.sounds.Find(id);
  if (!record) RaiseError(3004);
  return record;
}

void DropSound(int id) { state.sounds.Remove(id); }

void Constructor(void*) {
  ReleaseSounds();
  if (state.initialised) dsound::ReleaseDevice();
  state = SoundState{};
  state.initialised = dsound::AcquireDevice();
  if (!state.initialised) {
    ReportSoundOff();
    return;
  }
  dsound::SetListenerPosition({});
  dsound::SetListenerOrientation({0, 0, 1}, {0, 1, 0});
  dsound::CommitDeferredSettings();
}

void Destructor() {
  ReleaseSounds();
  if (state.initialised) dsound::ReleaseDevice();
  state = SoundState{};
}

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void PassCoreData(CoreData* data) { state.core = data; }

void Update() {
  if (!state.initialised) return;
  PollRecording();
  for (auto& entry : state.sounds) {
    SoundRecord& s = *entry.record;
    if (!s.playing || s.paused) continue;
    if (!s.voice->IsPlaying()) {
      // Ended by itself: a one-shot, or a looping sound resumed to play once to the end.
      s.playing = false;
      s.looping = false;
      continue;
    }
    if (!s.looping) continue;
    // The loop range is held once a frame. A bound of -1 is no bound; without a start the
    // jump goes to the beginning.
    const std::uint32_t cursor = s.voice->Cursor();
    const bool belowStart = s.loopStart >= 0 && cursor < static_cast<std::uint32_t>(s.loopStart);
    const bool pastEnd = s.loopEnd >= 0 && cursor > static_cast<std::uint32_t>(s.loopEnd);
    if (belowStart || pastEnd) s.voice->SetCursor(s.loopStart >= 0 ? s.loopStart : 0);
  }
  if (++state.updateCount % 2 == 0) dsound::CommitDeferredSettings();
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Sound];
  entries.Constructor1 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
  entries.PassCoreData = PassCoreData;
  table.frame.SoundUpdate = Update;
  media::Services().getSoundData = GetSoundData;
  media::Services().setSoundData = SetSoundData;
}

}  // namespace vanta::sound
