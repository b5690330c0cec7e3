// Audio CD through libcdio: the track list and the digital samples of a run of tracks, which
// play through a MusicStream like any other music. The disc is the system's default drive, or
// the BIN/CUE image the environment variable VANTA_CD_IMAGE names (a .cue file).
#pragma once

#include <memory>

#include "platform/media/decoder.h"

namespace vanta::mediaplayer {

class CdDrive {
 public:
  static std::unique_ptr<CdDrive> Open();  // null without a drive or disc
  ~CdDrive();
  CdDrive(const CdDrive&) = delete;
  CdDrive& operator=(const CdDrive&) = delete;

  int TrackCount() const;
  // From the start of track `first` to the start of track `end`, or to the end of the disc
  // when `end` is past the last track; null when `first` is not an audio track.
  std::unique_ptr<Decoder> Tracks(int first, int end);

 private:
  explicit CdDrive(void* disc) : disc_(disc) {}
  void* disc_;
};

}  // namespace vanta::mediaplayer
