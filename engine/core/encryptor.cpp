#include "engine/core/encryptor.h"

namespace vanta::core {

namespace {
constexpr std::size_t PassLength = 16;
constexpr std::size_t StrideStep = 65536;  // the stride grows by one per 64 KiB of data
}  // namespace

CEncryptor::CEncryptor(std::uint32_t key) : key_(key) {
  std::uint32_t state = key;
  for (std::size_t i = 0; i < PassLength; ++i) {
    state = state * 1664525u + 1013904223u;
    pass_.push_back(static_cast<char>('!' + (state >> 24) % 94));
  }
}

void CEncryptor::Transform(unsigned char* bytes, std::size_t length, Mode mode) const {
  if (key_ == 0 || !bytes) return;
  const std::size_t stride = 1 + length / StrideStep;
  std::size_t visit = 0;
  for (std::size_t i = 0; i < length; i += stride, ++visit) {
    const unsigned turn = static_cast<unsigned char>(pass_[visit % PassLength]) + (key_ >> (visit % 24));
    const unsigned char count = static_cast<unsigned char>(turn);
    bytes[i] = static_cast<unsigned char>(mode == Scramble ? bytes[i] + count : bytes[i] - count);
  }
}

}  // namespace vanta::core
