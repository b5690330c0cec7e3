// Recording from the audio input through SDL's audio capture: 16-bit little-endian PCM at the
// rate and channel count asked for, converted by SDL from whatever the input delivers.
//
// SDL's audio subsystem is started only while a capture is open, so machines without any
// capture driver run everything else as usual. With SDL_AUDIODRIVER=disk the input is read from
// the raw file SDL_DISKAUDIOFILEIN names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vanta::dsound {

class Capture {
 public:
  // Starts capturing; null when there is no capture device.
  static std::unique_ptr<Capture> Open(int rate, int channels);
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  ~Capture();

  // Takes what has arrived, keeping at most `limit` bytes in all.
  void Collect(std::size_t limit);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  explicit Capture(std::uint32_t device) : device_(device) {}
  std::uint32_t device_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vanta::dsound
