// Message records built and checked.
#include "engine/multiplayer/message_record.h"

#include <cstring>

namespace vanta::multiplayer {

namespace {

void PutU32(std::uint8_t* out, std::uint32_t value) {
  // Least significant byte first, the order the header fields and the commands' payload readers
  // use.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* in) {
  return std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
         std::uint32_t(in[3]) << 24;
}

constexpr std::uint32_t LargestBlock = 0x7FFFFFFF;

}  // namespace

std::vector<std::uint8_t> EncodeRecord(MessageType type, const void* payload, std::size_t size) {
  // Integer 5 encodes as 01 00 00 00, 04 00 00 00, 05 00 00 00: type, size and payload, 12 bytes
  // in all.
  std::vector<std::uint8_t> record(RecordHeaderBytes + size);
  PutU32(record.data(), static_cast<std::uint32_t>(type));
  PutU32(record.data() + 4, static_cast<std::uint32_t>(size));
  // Skipped for an empty payload, so the payload pointer is not read then.
  if (size) std::memcpy(record.data() + RecordHeaderBytes, payload, size);
  return record;
}

std::optional<MessageType> CheckRecord(std::span<const std::uint8_t> record) {
  // Too short for the header: refused before either field is read.
  if (record.size() < RecordHeaderBytes) return std::nullopt;
  const std::uint32_t type = GetU32(record.data());
  const std::uint32_t size = GetU32(record.data() + 4);
  // The subtraction cannot wrap after the check above; a 12-byte record must declare 4.
  if (size != record.size() - RecordHeaderBytes) return std::nullopt;
  switch (type) {
    case IntegerMessage:
    case FloatMessage:
      if (size != 4) return std::nullopt;
      break;
    case TextMessage:
      // The last byte must be zero so that reading the text stops inside the record.
      if (size == 0 || record.back() != 0) return std::nullopt;
      break;
    case MemoryBlockMessage:
    case ImageMessage:
    case BitmapMessage:
    case SoundMessage:
    case MeshMessage:
      // Zero-sized blocks are refused, and the bound keeps the size within the 32-bit block sizes
      // the receivers cast it to.
      if (size == 0 || size > LargestBlock) return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  return static_cast<MessageType>(type);
}

}  // namespace vanta::multiplayer
