// The one bounds-checked cursor every file reader walks its bytes with. A read past the end
// leaves the reader failed and answers zeros, so readers check `Ok()` once after a group of reads
// instead of before each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace vanta::gfxutil {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }
  std::span<const std::uint8_t> All() const { return bytes_; }

  // Moves to an absolute offset (failing past the end).
  void Seek(std::size_t offset) {
    if (offset > bytes_.size()) ok_ = false;
    else offset_ = offset;
  }
  void Skip(std::size_t count) { Take(count); }

  std::uint8_t U8() {
    const std::uint8_t* p = Take(1);
    return p ? p[0] : 0;
  }
  std::uint16_t U16() {
    const std::uint8_t* p = Take(2);
    return p ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
  }
  std::uint32_t U32() {
    const std::uint8_t* p = Take(4);
    return p ? static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                   (static_cast<std::uint32_t>(p[2]) << 16) |
                   (static_cast<std::uint32_t>(p[3]) << 24)
             : 0;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() {
    const std::uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
  }

  // `count` bytes from the cursor, or null (and failed) when fewer remain.
  const std::uint8_t* Take(std::size_t count) {
    if (!ok_ || count > bytes_.size() - offset_) {
      ok_ = false;
      return nullptr;
    }
    const std::uint8_t* p = bytes_.data() + offset_;
    offset_ += count;
    return p;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool ok_ = true;
};

}  // namespace vanta::gfxutil
