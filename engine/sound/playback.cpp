// Playing, stopping, pausing and the plain controls: volume, pan and frequency.
#include <cmath>

#include "engine/sound/module.h"
#include "vanta/sound.h"

namespace vanta {

namespace {

// The record for a command, or null (uninitialised module, or an error raised).
sound::SoundRecord* Find(int id) {
  return sound::State().initialised ? sound::FindForCommand(id) : nullptr;
}

void Start(sound::SoundRecord& s, std::uint32_t from, bool looping) {
  s.paused = false;
  s.playing = true;
  s.looping = looping;
  s.voice->Stop();
  s.voice->SetCursor(from);
  s.voice->Play(looping);
}

// DirectSound-style attenuation of a volume percent: 100 is full, 0 is -9600 (never silence).
int AttenuationOf(int percent) {
  return static_cast<int>(std::trunc((100.0 - percent) / 100.0 * -9600.0));
}

int FlagOf(int id, bool sound::SoundRecord::*flag) {
  const sound::SoundRecord* s = Find(id);
  return s && s->*flag ? 1 : 0;
}

}  // namespace

void PlaySound(int id) {
  if (sound::SoundRecord* s = Find(id)) Start(*s, 0, false);
}

void PlaySoundFrom(int id, int position) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  if (position < 0 || position > sound::MaxSoundId) {
    RaiseError(3000);
    return;
  }
  Start(*s, static_cast<std::uint32_t>(position), false);
}

void LoopSound(int id, int start, int end, int initialPosition) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  // Negative bounds are no bounds, and so is an end that does not lie after the start.
  s->loopStart = start < 0 ? -1 : start;
  s->loopEnd = end < 0 || end <= s->loopStart ? -1 : end;
  Start(*s, initialPosition >= 0 ? static_cast<std::uint32_t>(initialPosition) : 0, true);
}

void StopSound(int id) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  s->playing = false;
  s->voice->Stop();
  s->voice->SetCursor(0);
  s->looping = false;
  s->paused = false;
}

void PauseSound(int id) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  s->paused = true;
  s->voice->Stop();
}

void ResumeSound(int id) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  s->paused = false;
  s->voice->Play(false);
}

void SetSoundPan(int id, int pan) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  if (pan < -10000 || pan > 10000) {
    RaiseError(3007);
    return;
  }
  s->voice->SetPan(pan);
}

void SetSoundSpeed(int id, int frequency) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  if (frequency < 100 || frequency > 100000) {
    RaiseError(3006);
    return;
  }
  s->voice->SetFrequency(frequency);
}

void SetSoundVolume(int id, int percent) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  if (static_cast<std::uint32_t>(percent) > 100u) {
    RaiseError(3005);
    return;
  }
  s->volume = percent;
  s->voice->SetVolume(AttenuationOf(percent));
}

void SetSoundVolumeRaw(int id, int value) {
  sound::SoundRecord* s = Find(id);
  if (!s) return;
  s->volume = value;
  s->voice->SetVolume(value);
}

int SoundExists(int id) {
  if (!sound::State().initialised) return 0;
  if (!sound::InRange(id)) {
    RaiseError(3001);
    return 0;
  }
  return sound::State().sounds.Contains(id) ? 1 : 0;
}

int SoundIs3D(int id) { return FlagOf(id, &sound::SoundRecord::is3D); }
int SoundIsPlaying(int id) { return FlagOf(id, &sound::SoundRecord::playing); }
int SoundIsLooping(int id) { return FlagOf(id, &sound::SoundRecord::looping); }
int SoundIsPaused(int id) { return FlagOf(id, &sound::SoundRecord::paused); }

int GetSoundPan(int id) {
  const sound::SoundRecord* s = Find(id);
  return s ? s->voice->Pan() : 0;
}

int GetSoundSpeed(int id) {
  const sound::SoundRecord* s = Find(id);
  return s ? s->voice->Frequency() : 0;
}

int GetSoundVolume(int id) {
  const sound::SoundRecord* s = Find(id);
  return s ? s->volume : 0;
}

}  // namespace vanta
