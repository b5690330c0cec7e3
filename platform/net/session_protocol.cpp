// Encoding and decoding the session protocol's datagrams and packets.
#include "platform/net/session_protocol.h"

#include <algorithm>
#include <cstring>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/byte_writer.h"

namespace vanta::net::protocol {

namespace {

using gfxutil::ByteReader;
using gfxutil::ByteWriter;

// Discovery datagrams open with these tags instead of a kind byte. Because the query and answer
// tags differ, a program reading its own broadcast query never decodes it as an answer.
constexpr std::uint8_t QueryMagic[4] = {'V', 'N', 'Q', '1'};
constexpr std::uint8_t AnswerMagic[4] = {'V', 'N', 'A', '1'};

// Ids are written as 16 raw bytes with no length prefix; TakeId reads the same fixed size back.
void PutId(ByteWriter& w, const Id& id) { w.Append(id.data(), id.size()); }

// When fewer than 16 bytes remain, the copy is skipped and the reader is left failed, which the
// decoder's closing Finished check rejects.
Id TakeId(ByteReader& r) {
  Id id{};
  if (const std::uint8_t* p = r.Take(id.size())) std::copy(p, p + id.size(), id.begin());
  return id;
}

void PutName(ByteWriter& w, const std::string& name) {
  // Longer names are cut to MaxNameBytes, so the encoder never writes a length that TakeName would
  // refuse. The limit also fits the 16-bit length prefix.
  const std::size_t length = std::min(name.size(), MaxNameBytes);
  w.U16(static_cast<std::uint32_t>(length));
  w.Append(reinterpret_cast<const std::uint8_t*>(name.data()), length);
}

// A name of at most MaxNameBytes without zero bytes (it becomes a zero-terminated text).
std::optional<std::string> TakeName(ByteReader& r) {
  // r.Ok() is tested first, so the pointer from a failed Take is never scanned. A length of 2000,
  // for example, is refused even when that many bytes follow.
  const std::size_t length = r.U16();
  const std::uint8_t* p = r.Take(length);
  if (!r.Ok() || length > MaxNameBytes || std::find(p, p + length, 0) != p + length)
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(p), length);
}

bool TakeMagic(ByteReader& r, const std::uint8_t (&magic)[4]) {
  const std::uint8_t* p = r.Take(4);
  // Take yields null when fewer than 4 bytes are left, which counts as a mismatch.
  return p && std::memcmp(p, magic, 4) == 0;
}

// Every decoder ends here: the reads stayed inside the bytes and used all of them.
template <typename T>
std::optional<T> Finished(const ByteReader& r, T value) {
  // Remaining() != 0 refuses trailing bytes; a Query with one extra byte, for example, does not
  // decode.
  if (!r.Ok() || r.Remaining() != 0) return std::nullopt;
  return value;
}

ByteWriter Start(Kind kind) {
  ByteWriter w;
  // The kind byte goes first because DecodePacket switches on it before reading anything else.
  w.U8(static_cast<std::uint8_t>(kind));
  return w;
}

void PutMember(ByteWriter& w, const MemberEntry& m) {
  // A member entry is 10 bytes: id, address, port. Address and port are written as stored, with no
  // byte-order conversion here.
  w.U32(m.id);
  w.U32(m.address);
  w.U16(m.port);
}

// No checks here: the callers test the id, and a short read leaves the reader failed for their
// r.Ok() or Finished check.
MemberEntry TakeMember(ByteReader& r) {
  MemberEntry m;
  m.id = r.U32();
  m.address = r.U32();
  m.port = r.U16();
  return m;
}

void PutPlayer(ByteWriter& w, const PlayerEntry& p) {
  w.U32(p.id);
  w.U32(p.owner);
  PutName(w, p.name);
}

std::optional<PlayerEntry> TakePlayer(ByteReader& r) {
  PlayerEntry p;
  p.id = r.U32();
  p.owner = r.U32();
  // The name is the only part that can fail on its own; truncated ids are caught later through the
  // reader's state.
  std::optional<std::string> name = TakeName(r);
  if (!name) return std::nullopt;
  p.name = std::move(*name);
  return p;
}

template <typename Entry>
bool IdsUniqueAndSet(const std::vector<Entry>& entries) {
  std::vector<std::uint32_t> ids;
  for (const Entry& e : entries) ids.push_back(e.id);
  std::sort(ids.begin(), ids.end());
  return (ids.empty() || ids.front() != 0) && std::adjacent_find(ids.begin(), ids.end()) == ids.end();
}

std::optional<Packet> DecodeJoin(ByteReader& r) {
  Join p;
  p.application = TakeId(r);
  p.instance = TakeId(r);
  p.rejoinMember = r.U32();
  std::optional<std::string> name = TakeName(r);
  // A first join (rejoinMember 0) must name its player; a rejoin may send an empty name.
  if (!name || (p.rejoinMember == 0 && name->empty())) return std::nullopt;
  p.playerName = std::move(*name);
  return Finished<Packet>(r, std::move(p));
}

std::optional<Packet> DecodeWelcome(ByteReader& r) {
  Welcome p;
  p.member = r.U32();
  p.player = r.U32();
  p.mode = r.U8();
  p.maximumPlayers = r.U16();
  std::optional<std::string> name = TakeName(r);
  if (!name || p.member == 0 || p.mode > HighestMode || p.maximumPlayers < 2 ||
      p.maximumPlayers > MaxPlayers)
    return std::nullopt;
  p.sessionName = std::move(*name);
  const std::size_t memberCount = r.U16();
  // Each count is tested against its limit before the loop, so a forged count cannot make the
  // decoder loop far past the real data.
  if (memberCount > MaxMembers) return std::nullopt;
  // This loop stops as soon as the reader fails; the r.Ok() test below turns that into a refusal.
  for (std::size_t i = 0; i < memberCount && r.Ok(); ++i) p.members.push_back(TakeMember(r));
  const std::size_t playerCount = r.U16();
  if (playerCount > MaxPlayers) return std::nullopt;
  for (std::size_t i = 0; i < playerCount; ++i) {
    std::optional<PlayerEntry> player = TakePlayer(r);
    if (!player) return std::nullopt;
    p.players.push_back(std::move(*player));
  }
  // The host and player tables must each have unique, non-zero ids before the Welcome is accepted.
  if (!r.Ok() || !IdsUniqueAndSet(p.members) || !IdsUniqueAndSet(p.players)) return std::nullopt;
  return Finished<Packet>(r, std::move(p));
}

std::optional<Packet> DecodeRefuse(ByteReader& r) {
  const std::uint8_t reason = r.U8();
  // Only the values of RefuseReason, WrongApplication through Malformed, are accepted; 0 or
  // anything past Malformed is refused.
  if (reason < static_cast<std::uint8_t>(RefuseReason::WrongApplication) ||
      reason > static_cast<std::uint8_t>(RefuseReason::Malformed))
    return std::nullopt;
  return Finished<Packet>(r, Refuse{static_cast<RefuseReason>(reason)});
}

std::optional<Packet> DecodeMemberJoined(ByteReader& r) {
  MemberJoined p{TakeMember(r)};
  if (p.member.id == 0) return std::nullopt;
  return Finished<Packet>(r, p);
}

// The packets that name one member or player, which is never 0.
template <typename T>
std::optional<Packet> DecodeOneId(ByteReader& r) {
  const std::uint32_t id = r.U32();
  // 0 is refused because no member or player has that id.
  if (id == 0) return std::nullopt;
  return Finished<Packet>(r, T{id});
}

std::optional<Packet> DecodePlayerJoined(ByteReader& r) {
  std::optional<PlayerEntry> player = TakePlayer(r);
  const std::uint32_t token = r.U32();
  // A refusal names no player; an accepted player has an owner.
  if (!player || (player->id == 0 && token == 0) || (player->id != 0 && player->owner == 0))
    return std::nullopt;
  return Finished<Packet>(r, PlayerJoined{std::move(*player), token});
}

std::optional<Packet> DecodePlayerRequest(ByteReader& r) {
  PlayerRequest p;
  p.token = r.U32();
  std::optional<std::string> name = TakeName(r);
  // Token 0 is refused because in PlayerJoined a 0 token marks a player made by another member, so
  // a reply to it could not be matched to this request.
  if (!name || p.token == 0 || name->empty()) return std::nullopt;
  p.name = std::move(*name);
  return Finished<Packet>(r, std::move(p));
}

std::optional<Packet> DecodeUserFirst(ByteReader& r) {
  UserFirst p;
  p.from = r.U32();
  p.to = r.U32();
  p.total = r.U32();
  // total 0 is refused, so every message has at least one byte to deliver.
  if (!r.Ok() || p.from == 0 || p.total == 0 || p.total > MaxMessageBytes) return std::nullopt;
  const std::size_t partBytes = r.Remaining();
  // The part takes all remaining bytes, so no Finished check is needed. A part may equal total,
  // which is a complete message in one packet: 113 bytes after the kind byte with total 100 give a
  // 100-byte part.
  if (partBytes > MaxPartBytes || partBytes > p.total) return std::nullopt;
  // The span points into `bytes` and stays valid only while the caller's buffer does.
  p.part = Bytes(r.Take(partBytes), partBytes);
  return p;
}

std::optional<Packet> DecodeUserMore(ByteReader& r) {
  const std::uint32_t from = r.U32();
  const std::size_t partBytes = r.Remaining();
  // Empty continuation parts are refused, so each accepted UserMore moves a stream forward.
  if (from == 0 || partBytes == 0 || partBytes > MaxPartBytes) return std::nullopt;
  return UserMore{from, Bytes(r.Take(partBytes), partBytes)};
}

// The packets that name one member or player.
std::vector<std::uint8_t> EncodeOneId(Kind kind, std::uint32_t id) {
  ByteWriter w = Start(kind);
  w.U32(id);
  return std::move(w.bytes);
}

}  // namespace

// Discovery datagrams carry no kind byte; the magic alone tells a query from an answer.
std::vector<std::uint8_t> Encode(const Query& query) {
  ByteWriter w;
  w.Append(QueryMagic, 4);
  PutId(w, query.application);
  w.U32(query.nonce);
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const Answer& answer) {
  ByteWriter w;
  w.Append(AnswerMagic, 4);
  PutId(w, answer.application);
  w.U32(answer.nonce);
  PutId(w, answer.instance);
  w.U16(answer.port);
  w.U16(answer.currentPlayers);
  w.U16(answer.maximumPlayers);
  w.U8(answer.mode);
  PutName(w, answer.name);
  return std::move(w.bytes);
}

std::optional<Query> DecodeQuery(Bytes bytes) {
  ByteReader r(bytes);
  if (!TakeMagic(r, QueryMagic)) return std::nullopt;
  Query q;
  q.application = TakeId(r);
  q.nonce = r.U32();
  return Finished(r, q);
}

std::optional<Answer> DecodeAnswer(Bytes bytes) {
  ByteReader r(bytes);
  if (!TakeMagic(r, AnswerMagic)) return std::nullopt;
  Answer a;
  a.application = TakeId(r);
  a.nonce = r.U32();
  a.instance = TakeId(r);
  a.port = r.U16();
  a.currentPlayers = r.U16();
  a.maximumPlayers = r.U16();
  a.mode = r.U8();
  std::optional<std::string> name = TakeName(r);
  // Port 0 is refused because joiners connect to that port, and an answer may not report more
  // players than its maximum.
  if (!name || a.port == 0 || a.mode > HighestMode || a.maximumPlayers > MaxPlayers ||
      a.currentPlayers > a.maximumPlayers)
    return std::nullopt;
  a.name = std::move(*name);
  return Finished(r, std::move(a));
}

std::optional<Packet> DecodePacket(Bytes bytes) {
  ByteReader r(bytes);
  // On empty input, or a kind byte outside the enumerators, control falls out of the switch.
  switch (static_cast<Kind>(r.U8())) {
    case Kind::Join:
      return DecodeJoin(r);
    case Kind::Welcome:
      return DecodeWelcome(r);
    case Kind::Refuse:
      return DecodeRefuse(r);
    case Kind::MemberJoined:
      return DecodeMemberJoined(r);
    case Kind::MemberLeft:
      return DecodeOneId<MemberLeft>(r);
    case Kind::PlayerJoined:
      return DecodePlayerJoined(r);
    case Kind::PlayerLeft:
      return DecodeOneId<PlayerLeft>(r);
    case Kind::PlayerRequest:
      return DecodePlayerRequest(r);
    case Kind::PlayerRelease:
      return DecodeOneId<PlayerRelease>(r);
    case Kind::UserFirst:
      return DecodeUserFirst(r);
    case Kind::UserMore:
      return DecodeUserMore(r);
  }
  return std::nullopt;  // empty, or an unknown kind
}

std::vector<std::uint8_t> Encode(const Join& packet) {
  ByteWriter w = Start(Kind::Join);
  PutId(w, packet.application);
  PutId(w, packet.instance);
  w.U32(packet.rejoinMember);
  PutName(w, packet.playerName);
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const Welcome& packet) {
  ByteWriter w = Start(Kind::Welcome);
  w.U32(packet.member);
  w.U32(packet.player);
  w.U8(packet.mode);
  w.U16(packet.maximumPlayers);
  PutName(w, packet.sessionName);
  // Counts go out as 16-bit values; the decoder refuses any above MaxMembers or MaxPlayers.
  w.U16(static_cast<std::uint32_t>(packet.members.size()));
  for (const MemberEntry& m : packet.members) PutMember(w, m);
  w.U16(static_cast<std::uint32_t>(packet.players.size()));
  for (const PlayerEntry& p : packet.players) PutPlayer(w, p);
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const Refuse& packet) {
  ByteWriter w = Start(Kind::Refuse);
  w.U8(static_cast<std::uint8_t>(packet.reason));
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const MemberJoined& packet) {
  ByteWriter w = Start(Kind::MemberJoined);
  PutMember(w, packet.member);
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const MemberLeft& packet) {
  return EncodeOneId(Kind::MemberLeft, packet.member);
}

std::vector<std::uint8_t> Encode(const PlayerJoined& packet) {
  ByteWriter w = Start(Kind::PlayerJoined);
  PutPlayer(w, packet.player);
  w.U32(packet.token);
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const PlayerLeft& packet) {
  return EncodeOneId(Kind::PlayerLeft, packet.player);
}

std::vector<std::uint8_t> Encode(const PlayerRequest& packet) {
  ByteWriter w = Start(Kind::PlayerRequest);
  w.U32(packet.token);
  PutName(w, packet.name);
  return std::move(w.bytes);
}

std::vector<std::uint8_t> Encode(const PlayerRelease& packet) {
  return EncodeOneId(Kind::PlayerRelease, packet.player);
}

namespace {
void PutU32(std::uint8_t* out, std::uint32_t value) {
  // Least significant byte first: 0x0A0B0C0D becomes 0D 0C 0B 0A.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

// `out` needs UserFirstHeaderBytes (13): kind at 0, from at 1–4, to at 5–8, total at 9–12. Writing
// in place lets Send copy message bytes straight behind the header inside the ENet packet.
void WriteUserFirstHeader(std::uint8_t* out, std::uint32_t from, std::uint32_t to,
                          std::uint32_t total) {
  out[0] = static_cast<std::uint8_t>(Kind::UserFirst);
  PutU32(out + 1, from);
  PutU32(out + 5, to);
  PutU32(out + 9, total);
}

// `out` needs UserMoreHeaderBytes (5): kind at 0, from at 1–4.
void WriteUserMoreHeader(std::uint8_t* out, std::uint32_t from) {
  out[0] = static_cast<std::uint8_t>(Kind::UserMore);
  PutU32(out + 1, from);
}

}  // namespace vanta::net::protocol
