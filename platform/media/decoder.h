// Sources of music samples: a media file decoded by libsndfile, or a range of audio CD tracks
// read by libcdio. Both hand out interleaved float frames (at most two channels) and can start
// over.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vanta::mediaplayer {

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual int Channels() const = 0;  // 1 or 2
  virtual int Rate() const = 0;      // frames per second
  // Fills `out` with up to `frames` frames; fewer (0 at the end) when the source runs out.
  virtual std::size_t Read(float* out, std::size_t frames) = 0;
  virtual bool Rewind() = 0;  // back to the first frame
};

// WAV, AIFF, FLAC, Ogg Vorbis, Opus, MP3 ... whatever libsndfile reads; null when it cannot.
std::unique_ptr<Decoder> OpenFileDecoder(const std::string& path);

}  // namespace vanta::mediaplayer
