// RIFF WAV files held in memory: reading the "fmt " and "data" chunks, and writing the canonical
// 44-byte form.
//
// Reading checks every field against the bytes really present: a "fmt " chunk shorter than 16
// bytes, an extra size reaching past its chunk, a missing chunk, no channels, no rate or a block
// align of 0 make the file unreadable; a "data" chunk claiming more than the file holds is cut
// to what is there, rounded down to whole blocks. Chunks of odd size are followed by a pad byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vanta::dsound {

inline constexpr std::uint16_t FormatPcm = 1;

struct WaveFormat {
  std::uint16_t formatTag = 0, channels = 0;
  std::uint32_t samplesPerSecond = 0, averageBytesPerSecond = 0;
  std::uint16_t blockAlign = 0, bitsPerSample = 0;
  std::vector<std::uint8_t> extra;  // the extra bytes of a non-PCM format
};

struct WaveFile {
  WaveFormat format;
  std::size_t dataOffset = 0;  // where the samples start in the file's bytes
  std::size_t dataSize = 0;    // whole blocks only
};

std::optional<WaveFile> ReadWaveFile(const std::uint8_t* bytes, std::size_t size);

// A PCM format whose sizes are consistent: channels and rate not 0, 8/16/24/32 bits, block
// align = channels x bytes per sample, bytes per second = rate x block align.
bool IsConsistentPcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                     std::uint16_t bitsPerSample);

// "RIFF", size, "WAVE", a 16-byte "fmt " chunk of `format` and the "data" chunk.
std::vector<std::uint8_t> WriteWaveFile(const WaveFormat& format, const std::uint8_t* data,
                                        std::size_t size);

}  // namespace vanta::dsound
