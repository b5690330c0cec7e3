// RIFF WAV reading and writing, through one bounds-checked walk over the chunks.
#include "platform/dsound/wave_file.h"

#include <algorithm>
#include <cstring>

namespace vanta::dsound {

namespace {

std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool IsTag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Chunk {
  const std::uint8_t* id;
  std::size_t offset;  // of the chunk's contents
  std::size_t size;    // as declared, not checked against the file
};

bool ReadFormat(const std::uint8_t* p, std::size_t size, WaveFormat& format) {
  if (size < 16) return false;
  format.formatTag = Read16(p);
  format.channels = Read16(p + 2);
  format.samplesPerSecond = Read32(p + 4);
  format.averageBytesPerSecond = Read32(p + 8);
  format.blockAlign = Read16(p + 12);
  format.bitsPerSample = Read16(p + 14);
  if (format.channels == 0 || format.samplesPerSecond == 0 || format.blockAlign == 0)
    return false;
  if (format.formatTag == FormatPcm) {
    return IsConsistentPcm(format.channels, format.samplesPerSecond, format.blockAlign,
                           format.bitsPerSample);
  }
  // A non-PCM format without room for an extra size has none.
  if (size < 18) return true;
  const std::size_t extraSize = Read16(p + 16);
  if (extraSize > size - 18) return false;
  format.extra.assign(p + 18, p + 18 + extraSize);
  return true;
}

}  // namespace

bool IsConsistentPcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                     std::uint16_t bitsPerSample) {
  if (channels == 0 || rate == 0) return false;
  if (bitsPerSample != 8 && bitsPerSample != 16 && bitsPerSample != 24 && bitsPerSample != 32)
    return false;
  return blockAlign == channels * (bitsPerSample / 8);
}

std::optional<WaveFile> ReadWaveFile(const std::uint8_t* bytes, std::size_t size) {
  if (!bytes || size < 12 || !IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE")) return {};
  const std::size_t riffEnd = std::min<std::size_t>(size, std::size_t{8} + Read32(bytes + 4));
  std::optional<Chunk> fmt, data;
  for (std::size_t at = 12; at + 8 <= riffEnd;) {
    const Chunk chunk{bytes + at, at + 8, Read32(bytes + at + 4)};
    if (IsTag(chunk.id, "fmt ") && !fmt) fmt = chunk;
    if (IsTag(chunk.id, "data") && !data) data = chunk;
    const std::size_t room = riffEnd - chunk.offset;
    if (chunk.size >= room) break;
    at = chunk.offset + chunk.size + (chunk.size & 1);
  }
  if (!fmt || !data) return {};
  WaveFile file;
  if (fmt->size > riffEnd - fmt->offset ||
      !ReadFormat(bytes + fmt->offset, fmt->size, file.format))
    return {};
  const std::size_t present = std::min(data->size, riffEnd - data->offset);
  file.dataOffset = data->offset;
  file.dataSize = present - present % file.format.blockAlign;
  return file;
}

std::vector<std::uint8_t> WriteWaveFile(const WaveFormat& format, const std::uint8_t* data,
                                        std::size_t size) {
  std::vector<std::uint8_t> out;
  out.reserve(44 + size);
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(size + 36));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, format.formatTag);
  Put16(out, format.channels);
  Put32(out, format.samplesPerSecond);
  Put32(out, format.averageBytesPerSecond);
  Put16(out, format.blockAlign);
  Put16(out, format.bitsPerSample);
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(size));
  out.insert(out.end(), data, data + size);
  return out;
}

}  // namespace vanta::dsound
