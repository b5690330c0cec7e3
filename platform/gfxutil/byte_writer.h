// Little-endian file bytes being put together in memory, written to disk in one go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

namespace vanta::gfxutil {

struct ByteWriter {
  std::vector<std::uint8_t> bytes;

  // Keeps only the low 8 bits of v; any higher bits are dropped.
  void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
  // Low byte first: U16(0x1234) appends 0x34 then 0x12. The comma operator keeps that order, and
  // U32 builds on U16 the same way, so words come out little-endian.
  void U16(std::uint32_t v) { U8(v), U8(v >> 8); }
  void U32(std::uint32_t v) { U16(v), U16(v >> 16); }
  void Zeros(std::size_t count) { bytes.insert(bytes.end(), count, 0); }
  void Append(const std::uint8_t* data, std::size_t count) {
    bytes.insert(bytes.end(), data, data + count);
  }

  // Truncates any existing file; false when the file cannot be opened or the write fails.
  bool WriteTo(const char* path) const {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream);
  }
};

}  // namespace vanta::gfxutil
