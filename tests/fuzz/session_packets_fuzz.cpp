// libFuzzer target for what peers send each other: discovery datagrams, session packets and
// message records. The first input byte picks the decoder; the rest is the datagram or packet.
// Whatever a decoder accepts must describe exactly the bytes that arrived: encoded again it
// gives them back, and the parts of user messages lie inside them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/multiplayer/message_record.h"
#include "platform/net/session_protocol.h"

namespace {

using namespace vanta::net::protocol;
using Owned = std::vector<std::uint8_t>;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void RequireSame(const Owned& encoded, const std::uint8_t* data, std::size_t size) {
  Require(encoded.size() == size && std::memcmp(encoded.data(), data, size) == 0);
}

void RequireInside(std::span<const std::uint8_t> part, const std::uint8_t* data, std::size_t size,
                   std::size_t header) {
  Require(part.data() == data + header && header + part.size() == size);
}

void CheckPacket(const std::uint8_t* data, std::size_t size) {
  const std::optional<Packet> packet = DecodePacket(std::span<const std::uint8_t>(data, size));
  if (!packet) return;
  if (const auto* first = std::get_if<UserFirst>(&*packet)) {
    Require(first->part.size() <= first->total && first->total <= MaxMessageBytes);
    return RequireInside(first->part, data, size, UserFirstHeaderBytes);
  }
  if (const auto* more = std::get_if<UserMore>(&*packet))
    return RequireInside(more->part, data, size, UserMoreHeaderBytes);
  std::visit(
      [&](const auto& decoded) {
        if constexpr (requires { Encode(decoded); }) RequireSame(Encode(decoded), data, size);
      },
      *packet);
}

void CheckRecord(const std::uint8_t* data, std::size_t size) {
  const auto type = vanta::multiplayer::CheckRecord(std::span<const std::uint8_t>(data, size));
  if (!type) return;
  std::uint32_t fields[2];
  std::memcpy(fields, data, 8);
  Require(fields[0] == static_cast<std::uint32_t>(*type) && fields[1] == size - 8);
  if (*type == vanta::multiplayer::TextMessage) Require(data[size - 1] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t* body = data + 1;
  const std::size_t bodySize = size - 1;
  // Decoders get a copy of exactly the body, so a read past its end is seen by the sanitizer.
  const Owned copy(body, body + bodySize);
  const std::span<const std::uint8_t> bytes(copy.data(), copy.size());
  switch (data[0] % 4) {
    case 0:
      if (const auto query = DecodeQuery(bytes)) RequireSame(Encode(*query), copy.data(), copy.size());
      break;
    case 1:
      if (const auto answer = DecodeAnswer(bytes)) RequireSame(Encode(*answer), copy.data(), copy.size());
      break;
    case 2:
      CheckPacket(copy.data(), copy.size());
      break;
    case 3:
      CheckRecord(copy.data(), copy.size());
      break;
  }
  return 0;
}
