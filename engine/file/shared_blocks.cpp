// Named blocks shared with other processes: 1,024 bytes holding a 32-bit value at 0, the text's
// length at 4 and the zero-terminated text at 8. Each block this process touches stays mapped
// until the module's destructor, so other processes find it while the program runs. A text
// read from a block is bounded by the block, whatever the other process wrote.
#include <algorithm>
#include <cstring>

#include "engine/file/file_state.h"
#include "vanta/file.h"

namespace vanta {

namespace {

constexpr std::size_t SharedBlockBytes = 1024;
constexpr std::size_t TextOffset = 8;
constexpr std::size_t LongestSharedText = 1000;

// The block's mapping, made on first use; null when it cannot be made. Names may carry the
// "Local\" or "Global\" scope prefixes other systems use; they name the same block here.
unsigned char* SharedBlock(const char* name) {
  if (!name || !*name) return nullptr;
  std::string key = name;
  for (const char* scope : {"Local\\", "Global\\"})
    if (key.rfind(scope, 0) == 0) key.erase(0, std::strlen(scope));
  auto& blocks = file::State().sharedBlocks;
  auto found = blocks.find(key);
  if (found == blocks.end()) {
    win::SharedMemory block;
    if (!win::CreateSharedMemory(key, SharedBlockBytes, block)) return nullptr;
    found = blocks.emplace(key, block).first;
  }
  return static_cast<unsigned char*>(found->second.data);
}

}  // namespace

void WriteSharedValue(const char* block, std::int32_t value) {
  if (unsigned char* data = SharedBlock(block)) std::memcpy(data, &value, sizeof value);
}

void WriteSharedText(const char* block, const char* text) {
  if (!text) return;
  const std::size_t length = std::strlen(text);
  if (length > LongestSharedText) return;
  unsigned char* data = SharedBlock(block);
  if (!data) return;
  const auto stored = static_cast<std::int32_t>(length);
  std::memcpy(data + 4, &stored, sizeof stored);
  std::memcpy(data + TextOffset, text, length + 1);
}

std::int32_t ReadSharedValue(const char* block) {
  std::int32_t value = 0;
  if (const unsigned char* data = SharedBlock(block)) std::memcpy(&value, data, sizeof value);
  return value;
}

char* ReadSharedText(char* previous, const char* block) {
  const unsigned char* data = SharedBlock(block);
  if (!data) return file::ReturnText(previous, "");
  const char* text = reinterpret_cast<const char*>(data + TextOffset);
  return file::ReturnText(previous,
                          std::string(text, strnlen(text, SharedBlockBytes - TextOffset)));
}

}  // namespace vanta
