// A memory block's size and FNV-1a hash as one text, which both programs of a test print and
// compare.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "vanta/memory.h"

namespace vanta::test {

inline std::string Digest(int block) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(MemoryBlockPointer(block));
  std::uint32_t hash = 2166136261u;
  for (std::int32_t i = 0; i < MemoryBlockSize(block); ++i) hash = (hash ^ bytes[i]) * 16777619u;
  char text[48];
  std::snprintf(text, sizeof text, "%d %08x", MemoryBlockSize(block), hash);
  return text;
}

}  // namespace vanta::test
