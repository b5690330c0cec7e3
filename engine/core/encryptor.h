// CEncryptor: the reversible media scrambler. Scrambling turns visited bytes forwards by a
// key-derived count and unscrambling turns them back, so the two always undo each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vanta::core {

class CEncryptor {
 public:
  enum Mode { Unscramble = 0, Scramble = 1 };

  explicit CEncryptor(std::uint32_t key);
  virtual ~CEncryptor() = default;

  void Transform(unsigned char* bytes, std::size_t length, Mode mode) const;

 private:
  std::uint32_t key_;
  std::string pass_;  // printable pass derived from the key
};

}  // namespace vanta::core
