// Sending and receiving messages: the record of each type, media through memory block 257, and
// the queries on the message GetNetMessage took.
#include <cstring>
#include <utility>

#include "engine/core/memory_service.h"
#include "engine/memory/services.h"
#include "engine/multiplayer/net_state.h"
#include "vanta/core.h"
#include "vanta/memory.h"
#include "vanta/multiplayer.h"

namespace vanta {

namespace {

using namespace multiplayer;

// Every medium send and receive frees this block before and after use, so whatever the program
// kept in it is lost by any of those commands.
constexpr int ScratchBlock = memory::HighestBlock;
constexpr int BlockOutOfRange = 5101, BlockMissing = 5103;

// The sending player of this program, and the receiving player's identifier (0: all); false
// when there is no session or the number maps to no player.
bool Route(int player, std::uint32_t& from, std::uint32_t& to) {
  NetState& s = State();
  // A lost session keeps its object but drops to state 0, so sending stops here as well.
  if (s.sessionState == 0 || !s.session) return false;
  from = s.session->OwnPlayer();
  // When the session reports no own player, the first player marked local sends instead; with
  // none, from stays 0 and the route fails.
  if (from == 0)
    for (const net::PlayerInfo& p : s.session->Players())
      if (p.local) {
        from = p.id;
        break;
      }
  // Number 0 broadcasts; any other number must already map to an identifier, or to stays 0 and the
  // route is refused.
  to = player == 0 ? 0 : PlayerIdOf(player);
  return from != 0 && (player == 0 || to != 0);
}

void Send(int player, MessageType type, const void* payload, std::size_t size, int guarantee) {
  std::uint32_t from = 0, to = 0;
  if (!Route(player, from, to)) return;
  // Only guarantee 1 asks for guaranteed delivery; every other value sends without it.
  State().session->Send(from, to, EncodeRecord(type, payload, size), guarantee == 1);
}

// A medium converted into the scratch block by `convert`, which raises the medium's error when it
// cannot; nothing is sent then.
void SendMedium(int player, MessageType type, void (*convert)(int block, int id), int id,
                int guarantee) {
  std::uint32_t from = 0, to = 0;
  if (!Route(player, from, to)) return;
  // Freed first so the conversion starts from no block; a size of zero afterwards means it failed,
  // and nothing is sent.
  memory::FreeMemoryBlock(ScratchBlock);
  convert(ScratchBlock, id);
  const std::int32_t size = memory::MemoryBlockSizeOrZero(ScratchBlock);
  if (size > 0)
    State().session->Send(from, to,
                          EncodeRecord(type, memory::MemoryBlockPointerOrNull(ScratchBlock),
                                       static_cast<std::size_t>(size)),
                          guarantee == 1);
  memory::FreeMemoryBlock(ScratchBlock);
}

const IncomingMessage* Current(MessageType type) {
  const NetState& s = State();
  // A message of another type counts as absent, so each typed query then returns its empty value.
  return s.present && s.current.type == type ? &s.current : nullptr;
}

// Little-endian, as the senders write it: bytes 01 02 00 00 give 513. Only called for integer and
// float messages, whose payload CheckRecord fixed at 4 bytes.
std::uint32_t PayloadWord(const IncomingMessage& message) {
  const std::uint8_t* p = message.Payload();
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// The current message's bytes into block n (made anew), which `convert` then turns into a
// medium; the scratch block is freed again.
void ReceiveMedium(MessageType type, void (*convert)(int id, int block), int id) {
  const IncomingMessage* message = Current(type);
  if (!message) return;
  // CheckRecord gave media payloads at least 1 byte and at most 2^31 - 1, so the size fits the
  // block's 32-bit size.
  unsigned char* block =
      memory::ReplaceMemoryBlock(ScratchBlock, static_cast<std::int32_t>(message->PayloadSize()));
  if (!block) return;
  std::memcpy(block, message->Payload(), message->PayloadSize());
  convert(id, ScratchBlock);
  memory::FreeMemoryBlock(ScratchBlock);
}

}  // namespace

void SendNetMessageInteger(int player, int value, int guarantee) {
  // The unsigned cast keeps the bit pattern: -1 goes out as FF FF FF FF and NetMessageInteger
  // turns it back into -1.
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {std::uint8_t(bits), std::uint8_t(bits >> 8),
                                 std::uint8_t(bits >> 16), std::uint8_t(bits >> 24)};
  Send(player, IntegerMessage, bytes, 4, guarantee);
}

void SendNetMessageFloat(int player, float value, int guarantee) {
  std::uint32_t bits;
  // The float's bits are copied, not converted, and sent in the same byte order as an integer.
  std::memcpy(&bits, &value, 4);
  const std::uint8_t bytes[4] = {std::uint8_t(bits), std::uint8_t(bits >> 8),
                                 std::uint8_t(bits >> 16), std::uint8_t(bits >> 24)};
  Send(player, FloatMessage, bytes, 4, guarantee);
}

void SendNetMessageString(int player, const char* text, int guarantee) {
  const char* t = text ? text : "";
  // The size counts the terminating zero, which CheckRecord requires; an empty or null text sends
  // one zero byte.
  Send(player, TextMessage, t, std::strlen(t) + 1, guarantee);
}

void SendNetMessageMemoryBlock(int player, int block, int guarantee) {
  std::uint32_t from = 0, to = 0;
  // Routing comes first, so without a session or a mapped receiver nothing is checked and no error
  // is raised.
  if (!Route(player, from, to)) return;
  if (block < 1 || block > memory::HighestCopiedBlock)
    return static_cast<void>(RaiseError(BlockOutOfRange));
  const unsigned char* data = memory::MemoryBlockPointerOrNull(block);
  if (!data) return static_cast<void>(RaiseError(BlockMissing));
  Send(player, MemoryBlockMessage, data,
       static_cast<std::size_t>(memory::MemoryBlockSizeOrZero(block)), guarantee);
}

void SendNetMessageImage(int player, int image, int guarantee) {
  SendMedium(player, ImageMessage, MakeMemoryBlockFromImage, image, guarantee);
}

void SendNetMessageBitmap(int player, int bitmap, int guarantee) {
  SendMedium(player, BitmapMessage, MakeMemoryBlockFromBitmap, bitmap, guarantee);
}

void SendNetMessageSound(int player, int sound, int guarantee) {
  SendMedium(player, SoundMessage, MakeMemoryBlockFromSound, sound, guarantee);
}

void SendNetMessageMesh(int player, int mesh, int guarantee) {
  SendMedium(player, MeshMessage, MakeMemoryBlockFromMesh, mesh, guarantee);
}

void GetNetMessage() {
  Drain();
  NetState& s = State();
  // Cleared even when the queue is empty, so the previous message cannot be read again.
  s.current = IncomingMessage{};
  s.present = !s.incoming.empty();
  if (!s.present) return;
  s.current = std::move(s.incoming.front());
  s.incoming.pop_front();
  // Keeps incomingBytes equal to the records still queued, the total Drain holds below the
  // session's limit.
  s.incomingBytes -= s.current.record.size();
}

int NetMessageExists() { return State().sessionState > 0 && State().present ? 1 : 0; }

int NetMessageType() { return State().present ? State().current.type : 0; }

// An identifier seen for the first time takes a free number here; identifier 0, a message to all,
// gives 0.
int NetMessagePlayerFrom() { return State().present ? PlayerNumberOf(State().current.from) : 0; }

int NetMessagePlayerTo() { return State().present ? PlayerNumberOf(State().current.to) : 0; }

int NetMessageInteger() {
  const IncomingMessage* message = Current(IntegerMessage);
  return message ? static_cast<int>(PayloadWord(*message)) : 0;
}

float NetMessageFloat() {
  const IncomingMessage* message = Current(FloatMessage);
  if (!message) return 0.0f;
  const std::uint32_t bits = PayloadWord(*message);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

// The text is read once: the payload is freed afterwards, as the message's text belongs to the
// program from then on.
char* NetMessageString(char* previous) {
  core::Free(previous);
  NetState& s = State();
  const IncomingMessage* message = Current(TextMessage);
  // With no text message the result is an empty text, still newly allocated.
  const char* text = message ? reinterpret_cast<const char*>(message->Payload()) : "";
  const std::size_t length = std::strlen(text);
  char* result = core::Allocate<char>(length + 1);
  if (result) std::memcpy(result, text, length + 1);
  // The record shrinks to its header and one zero byte, so a second call finds an empty,
  // terminated text.
  if (message) s.current.record.resize(RecordHeaderBytes + 1, 0);
  return result;
}

void NetMessageMemoryBlock(int block) {
  const IncomingMessage* message = Current(MemoryBlockMessage);
  if (!message) return;
  // The program's block is made anew at the payload's size; if that fails nothing is copied.
  unsigned char* data =
      memory::ReplaceMemoryBlock(block, static_cast<std::int32_t>(message->PayloadSize()));
  if (data) std::memcpy(data, message->Payload(), message->PayloadSize());
}

void NetMessageImage(int image) { ReceiveMedium(ImageMessage, MakeImageFromMemoryBlock, image); }

void NetMessageBitmap(int bitmap) {
  ReceiveMedium(BitmapMessage, MakeBitmapFromMemoryBlock, bitmap);
}

void NetMessageSound(int sound) { ReceiveMedium(SoundMessage, MakeSoundFromMemoryBlock, sound); }

void NetMessageMesh(int mesh) { ReceiveMedium(MeshMessage, MakeMeshFromMemoryBlock, mesh); }

}  // namespace vanta
