// The music commands.
#include <algorithm>

#include "engine/music/module.h"
#include "engine/shared/media_file.h"
#include "vanta/music.h"

namespace vanta {

namespace {

bool FreeForLoad(int id) {
  // The id must be in range and not yet used; loading never replaces a piece.
  if (!music::InRange(id)) {
    RaiseError(3501);
    return false;
  }
  if (music::State().pieces.Contains(id)) {
    RaiseError(3503);
    return false;
  }
  return true;
}

void Start(int id, bool looping) {
  music::MusicRecord* m = music::FindForCommand(id);
  if (!m) return;
  // A CD piece plays through the one CD stream, so it replaces whatever track that stream played.
  if (m->kind == music::Kind::CdTrack) music::PlayCdTrack(m->track);
  else m->stream->Run();
  m->playing = true;
  m->paused = false;
  m->looping = looping;
}

// A file's attenuation for a volume: 100 is full, 1 is -24.75 dB, 0 and below silent.
int AttenuationOf(int volume) { return volume <= 0 ? -10000 : std::min(volume, 100) * 25 - 2500; }

int FlagOf(int id, bool music::MusicRecord::*flag) {
  const music::MusicRecord* m = music::FindForCommand(id);
  // Reads the flag named by the member pointer; a missing piece gives 0.
  return m && m->*flag ? 1 : 0;
}

}  // namespace

void LoadMusic(const char* fileName, int id) {
  if (!FreeForLoad(id)) return;
  music::MusicState& state = music::State();
  auto record = std::make_unique<music::MusicRecord>();
  {
    // The file object lives only in this block, until the decoder has been opened from its path.
    const shared::MediaFile file(state.core, fileName);
    if (!file.Named()) {
      RaiseError(3502);
      return;
    }
    record->stream = mediaplayer::MusicStream::Create(mediaplayer::OpenFileDecoder(file.Path()));
  }
  if (!record->stream) {
    RaiseError(3502);
    return;
  }
  // Only a piece whose stream was made is stored.
  state.pieces.Add(id, std::move(record));
}

void LoadCDMusic(int track, int id) {
  if (!FreeForLoad(id)) return;
  // As unsigned, track 0 or below wraps to a huge value, so one comparison accepts only tracks 1
  // to MaxMusicId.
  if (static_cast<std::uint32_t>(track) - 1u > music::MaxMusicId - 1u) {
    RaiseError(3508);
    return;
  }
  music::OpenCd();
  auto record = std::make_unique<music::MusicRecord>();
  record->kind = music::Kind::CdTrack;
  record->track = track;
  // A CD piece reports volume and speed 0 until they are set.
  record->volume = 0;
  record->speed = 0;
  music::State().pieces.Add(id, std::move(record));
}

void DeleteMusic(int id) {
  if (music::FindForCommand(id)) music::State().pieces.Remove(id);
}

void PlayMusic(int id) { Start(id, false); }

void LoopMusic(int id) { Start(id, true); }

void StopMusic(int id) {
  music::MusicRecord* m = music::FindForCommand(id);
  if (!m) return;
  m->playing = false;
  m->looping = false;
  m->paused = false;
  // Stops the one CD stream, whichever CD piece started it.
  if (m->kind == music::Kind::CdTrack) music::StopCd();
  else m->stream->Stop();
}

void PauseMusic(int id) {
  music::MusicRecord* m = music::FindForCommand(id);
  if (!m) return;
  m->playing = false;
  m->paused = true;
  if (m->kind == music::Kind::CdTrack) music::PauseCd();
  else m->stream->Pause();
}

void ResumeMusic(int id) {
  music::MusicRecord* m = music::FindForCommand(id);
  if (!m) return;
  m->playing = true;
  m->paused = false;
  if (m->kind == music::Kind::CdTrack) music::ResumeCd();
  else m->stream->Run();
}

void SetMusicVolume(int id, int volume) {
  music::MusicRecord* m = music::FindForCommand(id);
  if (!m) return;
  m->volume = volume;
  // The record keeps the volume as given; the CD gets it clamped to 0 ... 100, a file its
  // attenuation: 50 gives 50 × 25 - 2500 = -1250.
  if (m->kind == music::Kind::CdTrack) music::SetCdVolume(std::clamp(volume, 0, 100));
  else m->stream->SetVolume(AttenuationOf(volume));
}

void SetMusicSpeed(int id, int speed) {
  music::MusicRecord* m = music::FindForCommand(id);
  if (!m) return;
  // A rate of 0 would stop the music for good; it is refused like a negative one.
  if (speed <= 0) {
    RaiseError(3506);
    return;
  }
  if (m->kind == music::Kind::CdTrack) {
    // CD pieces have no rate; the recorded speed stays unchanged.
    ShowRuntimeError("SetMusicSpeed - invalid pMediaPosition interface");
    return;
  }
  m->speed = speed;
  // Speed is a percentage: 200 plays at rate 2.0, 50 at 0.5.
  m->stream->SetRate(speed / 100.0);
}

int MusicExists(int id) {
  // An id out of range raises an error instead of giving 0.
  if (!music::InRange(id)) {
    RaiseError(3501);
    return 0;
  }
  return music::State().pieces.Contains(id) ? 1 : 0;
}

int MusicIsPlaying(int id) { return FlagOf(id, &music::MusicRecord::playing); }
int MusicIsLooping(int id) { return FlagOf(id, &music::MusicRecord::looping); }
int MusicIsPaused(int id) { return FlagOf(id, &music::MusicRecord::paused); }

int GetMusicVolume(int id) {
  const music::MusicRecord* m = music::FindForCommand(id);
  return m ? m->volume : 0;
}

int GetMusicSpeed(int id) {
  const music::MusicRecord* m = music::FindForCommand(id);
  return m ? m->speed : 0;
}

int GetCDTrackCount() { return music::CdTrackCount(); }

}  // namespace vanta
