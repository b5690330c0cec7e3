// Music module state, entries and the per-frame update.
#include "engine/music/module.h"

#include "engine/core/errors.h"
#include "platform/dsound/audio_device.h"

namespace vanta::music {

namespace {
MusicState state;

void ReleaseEverything() {
  CloseCd();
  state.pieces.Clear();
  if (state.deviceOpen) dsound::ReleaseDevice();
  state = MusicState{};
}
}  // namespace

MusicState& State() { return state; }

bool InRange(int id) { return static_cast<std::uint32_t>(id) - 1u <= MaxMusicId - 1u; }

MusicRecord* FindForCommand(int id) {
  if (!InRange(id)) {
    RaiseError(3501);
    return nullptr;
  }
  MusicRecord* record = state.pieces.Find(id);
  if (!record) RaiseError(3504);
  return record;
}

void Constructor(void*) {
  ReleaseEverything();
  state.deviceOpen = dsound::AcquireDevice();
}

void Destructor() { ReleaseEverything(); }

void SetErrorHandler(std::int32_t* slot) { core::SetErrorPointer(slot); }

void PassCoreData(CoreData* data) { state.core = data; }

void Update() {
  for (auto& entry : state.pieces) {
    MusicRecord& m = *entry.record;
    if (m.paused) continue;
    if (m.kind == Kind::CdTrack) {
      if (!CdStopped()) continue;
      if (m.looping) PlayCdTrack(m.track);
      else m.playing = false;
    } else if (m.stream->TakeCompletion()) {
      // Started again from the beginning, as a seek to the start of a finished piece would.
      if (m.looping) m.stream->Run();
      else m.playing = false;
    }
  }
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& entries = table[ModuleId::Music];
  entries.Constructor1 = Constructor;
  entries.Destructor = Destructor;
  entries.SetErrorHandler = SetErrorHandler;
  entries.PassCoreData = PassCoreData;
  table.frame.MusicUpdate = Update;
}

}  // namespace vanta::music
