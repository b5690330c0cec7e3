// Sound buffers on OpenAL: what the sound module plays, shaped like the platform's secondary
// buffers (a byte play cursor, volume and pan in hundredths of a decibel, a frequency in Hz)
// and its 3D buffers and listener (left-handed coordinates, +z ahead, settings that wait for a
// commit).
//
// A SampleBuffer holds one sound's samples on the device and is shared, through shared_ptr, by
// every voice that plays it, so clones keep their samples whoever is deleted first. A Voice is
// one playing position over those samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vanta::dsound {

struct PcmLayout {
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t bitsPerSample = 0;  // 8 (unsigned), 16, 24 or 32 (signed)
  std::uint16_t blockAlign = 0;
};

class SampleBuffer {
 public:
  // Null when the device is closed or the layout cannot be played.
  static std::shared_ptr<SampleBuffer> Create(const PcmLayout& layout, const std::uint8_t* data,
                                              std::size_t size);
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;
  ~SampleBuffer();

  unsigned Id() const { return id_; }
  const PcmLayout& Layout() const { return layout_; }
  std::size_t Bytes() const { return bytes_; }

 private:
  SampleBuffer(unsigned id, const PcmLayout& layout, std::size_t bytes)
      : id_(id), layout_(layout), bytes_(bytes) {}
  unsigned id_;
  PcmLayout layout_;
  std::size_t bytes_;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

class Voice {
 public:
  // Null when no source can be made, or for a 3D voice over more than one channel.
  static std::unique_ptr<Voice> Create(std::shared_ptr<SampleBuffer> samples, bool threeD);
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  // A new voice over the same samples, of the same kind, with fresh settings.
  std::unique_ptr<Voice> Duplicate() const;

  void Play(bool looping);  // from the cursor
  void Stop();              // the cursor stays where it is
  void SetCursor(std::uint32_t byte);  // rounded down to a whole block, held within the buffer
  std::uint32_t Cursor() const;        // in bytes
  bool IsPlaying() const;

  void SetVolume(int hundredthsDb);  // 0 full, -10000 silent
  void SetPan(int hundredthsDb);     // -10000 left ... 10000 right; plain voices only
  int Pan() const { return pan_; }
  void SetFrequency(int hz);
  int Frequency() const { return frequency_; }

  // 3D voices; each waits for CommitDeferredSettings.
  void SetPosition(const Vector3& position);
  void SetDistances(float minimum, float maximum);

 private:
  Voice(std::shared_ptr<SampleBuffer> samples, unsigned source, bool threeD);
  void ApplyPan();
  void CommitSpatial();
  friend void CommitDeferredSettings();

  std::shared_ptr<SampleBuffer> samples_;
  unsigned source_;
  bool threeD_;
  int pan_ = 0;
  int frequency_;
  std::uint32_t pendingCursor_ = 0;  // the cursor while the source is neither playing nor paused
  struct Spatial {
    Vector3 position;
    float minimum = 1.0f, maximum = 1.0e9f;
    bool waiting = false;
  } spatial_;
};

// The listener (deferred like the 3D voices).
void SetListenerPosition(const Vector3& position);
void SetListenerOrientation(const Vector3& front, const Vector3& top);
// Applies every waiting 3D setting of the listener and the voices.
void CommitDeferredSettings();

}  // namespace vanta::dsound
