// Samples to and from memory blocks. A block becomes a sound through the same reader as a file:
// the samples are wrapped in a canonical WAV in memory, never written to a shared folder.
#include "engine/sound/memory_exchange.h"

#include <cstring>

#include "engine/core/memory_service.h"
#include "engine/sound/module.h"

namespace vanta::sound {

void GetSoundData(int id, media::SoundFormat& format, unsigned char*& buffer, std::size_t& size,
                  int mode) {
  if (mode != 1) {
    core::Free(buffer);
    return;
  }
  const SoundRecord* s = State().sounds.Find(id);
  if (!s) return;
  const dsound::WaveFormat& f = s->samples->format;
  format.formatTag = f.formatTag;
  format.channels = f.channels;
  format.samplesPerSecond = f.samplesPerSecond;
  format.averageBytesPerSecond = f.averageBytesPerSecond;
  format.blockAlign = f.blockAlign;
  format.bitsPerSample = f.bitsPerSample;
  format.extraSize = static_cast<std::uint16_t>(f.extra.size());
  const std::vector<std::uint8_t>& data = s->samples->data;
  buffer = core::Allocate<unsigned char>(data.size());
  if (!buffer) return;
  std::memcpy(buffer, data.data(), data.size());
  size = data.size();
}

void SetSoundData(int id, const media::SoundFormat& format, const unsigned char* data,
                  std::size_t size) {
  if (!State().initialised) return;
  if (!InRange(id)) {
    RaiseError(3001);
    return;
  }
  DropSound(id);
  const bool usable = format.formatTag == dsound::FormatPcm && data && size > 0 &&
                      size <= 0xFFFFFFFFu - 44 &&
                      dsound::IsConsistentPcm(format.channels, format.samplesPerSecond,
                                              format.blockAlign, format.bitsPerSample);
  if (!usable) {
    RaiseError(3002);
    return;
  }
  dsound::WaveFormat wave;
  wave.formatTag = dsound::FormatPcm;
  wave.channels = format.channels;
  wave.samplesPerSecond = format.samplesPerSecond;
  wave.blockAlign = format.blockAlign;
  wave.averageBytesPerSecond = format.samplesPerSecond * format.blockAlign;
  wave.bitsPerSample = format.bitsPerSample;
  const std::vector<std::uint8_t> file = dsound::WriteWaveFile(wave, data, size);
  if (!LoadFromBytes(id, file.data(), file.size(), false)) RaiseError(3002);
}

}  // namespace vanta::sound
