// The record every multiplayer message travels in, little-endian: type (4 bytes), payload size
// (4 bytes), payload. Integers and floats carry 4 bytes, texts their characters and a zero,
// memory blocks and media (in the memory-block layouts) 1 ... 2^31 - 1 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vanta::multiplayer {

enum MessageType : int {
  IntegerMessage = 1,
  FloatMessage,
  TextMessage,
  MemoryBlockMessage,
  ImageMessage,
  BitmapMessage,
  SoundMessage,
  MeshMessage
};

inline constexpr std::size_t RecordHeaderBytes = 8;

std::vector<std::uint8_t> EncodeRecord(MessageType type, const void* payload, std::size_t size);

// The type of a record whose size field matches the bytes behind it and whose payload suits its
// type; nullopt for anything else.
std::optional<MessageType> CheckRecord(std::span<const std::uint8_t> record);

}  // namespace vanta::multiplayer
