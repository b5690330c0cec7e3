// The memory-block module started as the core starts it, with the error slot at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/memory/module.h"
#include "engine/shared/media_data.h"
#include "vanta/vanta.h"

namespace vanta::test {

class MemoryTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;

  void SetUp() override {
    SetErrorSlot(&slot);
    memory::SetErrorHandler(&slot);
    memory::Constructor();
    media::Services() = media::DataServices{};
  }
  void TearDown() override {
    memory::Destructor();
    media::Services() = media::DataServices{};
  }

  static std::string Bytes(int block) {
    const auto* data = reinterpret_cast<const char*>(MemoryBlockPointer(block));
    return data ? std::string(data, static_cast<std::size_t>(MemoryBlockSize(block))) : "";
  }
  static void Fill(int block, const std::string& bytes) {
    MakeMemoryBlock(block, static_cast<std::int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(MemoryBlockPointer(block)));
  }
};

// Little-endian 32-bit values as bytes, for headers written by hand.
inline std::string Words(std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (std::uint32_t value : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  return bytes;
}

}  // namespace vanta::test
