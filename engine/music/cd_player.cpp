// The CD player: the drive opened on first use and one stream for the tracks playing.
#include <cmath>

#include "engine/music/module.h"

namespace vanta::music {

namespace {

// Attenuation that makes a gain of volume / 100.
int AttenuationOf(int volume) {
  if (volume <= 0) return -10000;
  // In hundredths of a decibel: 100 gives 0, 50 gives round(2000 × log10 0.5) = -602, and values
  // above 100 count as 100.
  return static_cast<int>(std::lround(2000.0 * std::log10(std::min(volume, 100) / 100.0)));
}

}  // namespace

bool OpenCd() {
  CdPlayer& cd = State().cd;
  // The drive is opened once and kept; when opening fails, the next call tries again.
  if (!cd.drive) cd.drive = mediaplayer::CdDrive::Open();
  return cd.drive != nullptr;
}

int CdTrackCount() { return OpenCd() ? State().cd.drive->TrackCount() : 0; }

void PlayCdTrack(int track) {
  CdPlayer& cd = State().cd;
  // The old stream is released first, so a failed play leaves nothing running.
  cd.stream.reset();
  if (!OpenCd()) return;
  const int count = cd.drive->TrackCount();
  cd.stream = mediaplayer::MusicStream::Create(
      cd.drive->Tracks(track, track < count ? track + 1 : count + 1));
  if (!cd.stream) return;
  cd.stream->SetVolume(AttenuationOf(cd.volume));
  cd.stream->Run();
}

void StopCd() {
  if (State().cd.stream) State().cd.stream->Stop();
}

void PauseCd() {
  if (State().cd.stream) State().cd.stream->Pause();
}

void ResumeCd() {
  if (State().cd.stream) State().cd.stream->Run();
}

bool CdStopped() {
  const CdPlayer& cd = State().cd;
  return !cd.stream || !cd.stream->IsRunning();
}

void SetCdVolume(int volume) {
  CdPlayer& cd = State().cd;
  // Kept even without a stream, and applied by the next PlayCdTrack.
  cd.volume = volume;
  if (cd.stream) cd.stream->SetVolume(AttenuationOf(volume));
}

void CloseCd() {
  CdPlayer& cd = State().cd;
  cd.stream.reset();
  cd.drive.reset();
}

}  // namespace vanta::music
