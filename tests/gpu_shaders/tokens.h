// Shader tokens laid out in a test from the published format, for what the independent
// assembler cannot write (ps_3_0 input usages, predication, vertex shader 1.1 relative
// addressing) and for streams no assembler would write.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace vanta::test::tokens {

enum : std::uint32_t { Temp = 0, Input = 1, Const = 2, Address = 3, Texture = 3, RastOut = 4, AttrOut = 5,
                       Output = 6, ConstInt = 7, ColorOut = 8, Sampler = 10, ConstBool = 14, Loop = 15,
                       Label = 18, Predicate = 19 };

constexpr std::uint32_t kEnd = 0x0000FFFF;
constexpr std::uint32_t Vs(int major, int minor) { return 0xFFFE0000u | (major << 8) | minor; }
constexpr std::uint32_t Ps(int major, int minor) { return 0xFFFF0000u | (major << 8) | minor; }
// An instruction token; `length` counts its operand tokens (shader model 2 and later).
constexpr std::uint32_t Op(std::uint32_t opcode, std::uint32_t length = 0, std::uint32_t control = 0) {
  return opcode | (control << 16) | (length << 24);
}
constexpr std::uint32_t Register(std::uint32_t type, std::uint32_t number) {
  return 0x80000000u | ((type & 7) << 28) | ((type & 0x18) << 8) | number;
}
constexpr std::uint32_t Dst(std::uint32_t type, std::uint32_t number, std::uint32_t mask = 0xF) {
  return Register(type, number) | (mask << 16);
}
constexpr std::uint32_t Src(std::uint32_t type, std::uint32_t number, std::uint32_t swizzle = 0xE4,
                            std::uint32_t modifier = 0) {
  return Register(type, number) | (swizzle << 16) | (modifier << 24);
}
constexpr std::uint32_t Usage(std::uint32_t usage, std::uint32_t index = 0) { return 0x80000000u | usage | (index << 16); }
inline std::uint32_t Float(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

inline std::vector<std::uint8_t> Bytes(const std::vector<std::uint32_t>& words) {
  std::vector<std::uint8_t> bytes(words.size() * 4);
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

}  // namespace vanta::test::tokens
