// The file is read by libsndfile through virtual I/O over the bytes already in memory.
#include "platform/dsound/pcm_conversion.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vanta::dsound {

namespace {

struct MemoryFile {
  const std::uint8_t* bytes;
  sf_count_t size;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryFile& f = *static_cast<MemoryFile*>(user);
  const sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? f.size : 0;
  const sf_count_t target = base + offset;
  if (target < 0 || target > f.size) return -1;
  f.at = target;
  return f.at;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  MemoryFile& f = *static_cast<MemoryFile*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(f.size - f.at, 0, count);
  std::memcpy(out, f.bytes + f.at, static_cast<std::size_t>(n));
  f.at += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// Longest sound decoded: about an hour of stereo at 48 kHz.
constexpr sf_count_t MaxFrames = sf_count_t{48000} * 3600;

}  // namespace

std::optional<PcmSound> ConvertToPcm(const std::uint8_t* bytes, std::size_t size) {
  MemoryFile file{bytes, static_cast<sf_count_t>(size)};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sound) return {};
  std::optional<PcmSound> result;
  if (info.channels > 0 && info.channels <= 8 && info.samplerate > 0) {
    PcmSound pcm;
    const auto channels = static_cast<std::uint16_t>(info.channels);
    pcm.format.formatTag = FormatPcm;
    pcm.format.channels = channels;
    pcm.format.samplesPerSecond = static_cast<std::uint32_t>(info.samplerate);
    pcm.format.blockAlign = static_cast<std::uint16_t>(2 * channels);
    pcm.format.averageBytesPerSecond = pcm.format.samplesPerSecond * pcm.format.blockAlign;
    pcm.format.bitsPerSample = 16;
    // The frame count some encodings declare is only an estimate: read until the decoder stops.
    // Read as floats (integer encodings arrive as value / 32768, exactly) and rounded to 16
    // bits here, so float files are scaled and clipped the same way.
    std::vector<float> samples;
    std::vector<float> slice(4096 * static_cast<std::size_t>(channels));
    sf_count_t frames = 0;
    while (frames < MaxFrames) {
      const sf_count_t got = sf_readf_float(sound, slice.data(), 4096);
      if (got <= 0) break;
      samples.insert(samples.end(), slice.begin(), slice.begin() + got * channels);
      frames += got;
    }
    if (!samples.empty()) {
      pcm.data.resize(samples.size() * 2);
      for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(
            std::clamp(std::lround(samples[i] * 32768.0f), -32768L, 32767L)));
        pcm.data[2 * i] = static_cast<std::uint8_t>(v);
        pcm.data[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
      }
      result = std::move(pcm);
    }
  }
  sf_close(sound);
  return result;
}

}  // namespace vanta::dsound
