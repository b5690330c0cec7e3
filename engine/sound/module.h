// The sound module: short sounds held wholly in memory and played by number, plain (volume, pan,
// frequency) or 3D (volume, frequency and a position heard by the one listener), recordings
// from the audio input, and the sample exchange with memory blocks.
//
// Without an audio device the module stays uninitialised and every command returns at once
// without an error (getters answer 0). This file owns the module state and its core entries;
// the commands are in loading.cpp, playback.cpp, spatial.cpp, recording.cpp and
// memory_exchange.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/module_table.h"
#include "engine/shared/id_list.h"
#include "platform/dsound/sound_buffer.h"
#include "platform/dsound/wave_file.h"
#include "vanta/core.h"

namespace vanta::sound {

inline constexpr int MaxSoundId = 22000000;

// A sound's samples as it holds them (PCM in the file's own layout, or 16-bit after
// conversion) and the device buffer made from them; shared by the sound and its clones.
struct SoundSamples {
  dsound::WaveFormat format;
  std::vector<std::uint8_t> data;
  std::shared_ptr<dsound::SampleBuffer> buffer;
};

struct SoundRecord {
  std::shared_ptr<const SoundSamples> samples;
  std::unique_ptr<dsound::Voice> voice;
  bool duplicate = false;  // made by CloneSound
  bool is3D = false, playing = false, looping = false, paused = false;
  int volume = 100;
  int speedPercent = 100;
  bool recorded = false;  // made by StopRecordingSound; its WAV is in the private folder
  int loopStart = -1, loopEnd = -1;
  dsound::Vector3 position, appliedPosition;
};

struct ListenerState {
  float position[3] = {};  // listener units
  float angles[3] = {};    // degrees
};

struct SoundState {
  bool initialised = false;
  CoreData* core = nullptr;
  shared::IdList<SoundRecord> sounds;
  ListenerState listener;
  unsigned updateCount = 0;
};

SoundState& State();

void Wire(core::ModuleTable& table);
void Constructor(void* window);
void Destructor();
void SetErrorHandler(std::int32_t* slot);
void PassCoreData(CoreData* data);
void Update();

bool InRange(int id);  // 1 ... 22 000 000
// The record for a command: raises 3001 out of range and 3004 when missing; null then.
SoundRecord* FindForCommand(int id);

// Makes sound `id` from a WAV file held in memory (the id must be free); false on failure,
// leaving nothing under the id.
bool LoadFromBytes(int id, const std::uint8_t* bytes, std::size_t size, bool threeD);
// Deletes the sound if it exists (no errors).
void DropSound(int id);

// Recording hooks for Update and Destructor.
void PollRecording();
void EndRecordingSession();
bool RecordingFull();  // a recording runs and holds all it was asked for (tests wait on it)

}  // namespace vanta::sound
