// The session protocol's bytes: what programs on the engine send each other to find, join and run
// a session. Two families, all integers little-endian:
//
// Discovery datagrams (plain UDP, to a host's session port or to the discovery port by
// broadcast): a query (magic "VNQ1", application, nonce) and the host's answer (magic "VNA1",
// application, nonce, session instance, session port, players, maximum, mode, name).
//
// Session packets (ENet payloads), a kind byte first:
//   Join           joiner -> host   application, instance, rejoining member (0: first join), name
//   Welcome        host -> joiner   its member and player, mode, maximum, session name, tables
//   Refuse         host -> joiner   reason
//   MemberJoined   host -> all      member, IPv4 address and port (where it can be reached)
//   MemberLeft     host -> all      member
//   PlayerJoined   host -> all      player, owning member, name, the request it answers
//   PlayerLeft     host -> all      player
//   PlayerRequest  member -> host   request token, name
//   PlayerRelease  member -> host   player
//   UserFirst      any              from, to (0: all), total bytes, the first bytes of a message
//   UserMore       any              from, the next bytes of the message that player began
//
// Decoding checks every count and length against the bytes that arrived and refuses a packet
// with bytes left over, so a decoded packet always describes exactly what was received.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vanta::net::protocol {

using Id = std::array<std::uint8_t, 16>;
using Bytes = std::span<const std::uint8_t>;

// The engine's fixed application identifier: sessions carry it, and a host answers and admits
// only programs that send it.
inline constexpr Id ApplicationId = {0x56, 0x61, 0x6E, 0x74, 0x61, 0x2D, 0x6E, 0x65,
                                     0x74, 0x2D, 0x31, 0xC7, 0x4E, 0x92, 0x0B, 0x3D};

inline constexpr std::size_t MaxNameBytes = 1024;  // session and player names
inline constexpr std::size_t MaxMembers = 255;     // programs in one session
inline constexpr std::size_t MaxPlayers = 255;
inline constexpr std::uint8_t HighestMode = 2;     // 0 peer to peer, 1 host migration, 2 client-server

struct Query {
  Id application{};
  std::uint32_t nonce = 0;
  bool operator==(const Query&) const = default;
};

struct Answer {
  Id application{};
  std::uint32_t nonce = 0;
  Id instance{};
  std::uint16_t port = 0;  // the session port, where joiners connect
  std::uint16_t currentPlayers = 0, maximumPlayers = 0;
  std::uint8_t mode = 0;
  std::string name;
  bool operator==(const Answer&) const = default;
};

std::vector<std::uint8_t> Encode(const Query& query);
std::vector<std::uint8_t> Encode(const Answer& answer);
std::optional<Query> DecodeQuery(Bytes bytes);
std::optional<Answer> DecodeAnswer(Bytes bytes);

enum class Kind : std::uint8_t {
  Join = 1,
  Welcome,
  Refuse,
  MemberJoined,
  MemberLeft,
  PlayerJoined,
  PlayerLeft,
  PlayerRequest,
  PlayerRelease,
  UserFirst,
  UserMore,
};

enum class RefuseReason : std::uint8_t {
  WrongApplication = 1,
  NoSuchSession,
  SessionFull,
  Malformed,
};

struct MemberEntry {
  std::uint32_t id = 0;
  std::uint32_t address = 0;  // IPv4 as ENet keeps it (network byte order in memory)
  std::uint16_t port = 0;
  bool operator==(const MemberEntry&) const = default;
};

struct PlayerEntry {
  std::uint32_t id = 0, owner = 0;
  std::string name;
  bool operator==(const PlayerEntry&) const = default;
};

struct Join {
  Id application{};
  Id instance{};
  std::uint32_t rejoinMember = 0;  // 0: a first join, which needs a player name
  std::string playerName;
  bool operator==(const Join&) const = default;
};

struct Welcome {
  std::uint32_t member = 0;
  std::uint32_t player = 0;  // the joiner's new player; 0 on a rejoin
  std::uint8_t mode = 0;
  std::uint16_t maximumPlayers = 0;
  std::string sessionName;
  std::vector<MemberEntry> members;  // ids unique and not 0; the host first
  std::vector<PlayerEntry> players;  // ids unique and not 0
  bool operator==(const Welcome&) const = default;
};

struct Refuse {
  RefuseReason reason = RefuseReason::Malformed;
  bool operator==(const Refuse&) const = default;
};

struct MemberJoined {
  MemberEntry member;
  bool operator==(const MemberJoined&) const = default;
};

struct MemberLeft {
  std::uint32_t member = 0;
  bool operator==(const MemberLeft&) const = default;
};

struct PlayerJoined {
  PlayerEntry player;   // id 0 answers a refused request
  std::uint32_t token = 0;  // the request this answers; 0 for players made by others
  bool operator==(const PlayerJoined&) const = default;
};

struct PlayerLeft {
  std::uint32_t player = 0;
  bool operator==(const PlayerLeft&) const = default;
};

struct PlayerRequest {
  std::uint32_t token = 0;
  std::string name;
  bool operator==(const PlayerRequest&) const = default;
};

struct PlayerRelease {
  std::uint32_t player = 0;
  bool operator==(const PlayerRelease&) const = default;
};

// A message travels as one UserFirst and as many UserMore as it needs, in order on the reliable
// channel; the parts of different senders may interleave, so each part names its sender.
// `part` points into the decoded bytes.
inline constexpr std::size_t UserFirstHeaderBytes = 13, UserMoreHeaderBytes = 5;
inline constexpr std::size_t MaxPartBytes = 1 << 20;  // message bytes in one packet
inline constexpr std::uint32_t MaxMessageBytes = 0x80000007;  // 8 + the largest block

struct UserFirst {
  std::uint32_t from = 0, to = 0;
  std::uint32_t total = 0;  // 1 ... MaxMessageBytes, at least the part
  Bytes part;
};

struct UserMore {
  std::uint32_t from = 0;
  Bytes part;  // not empty
};

using Packet = std::variant<Join, Welcome, Refuse, MemberJoined, MemberLeft, PlayerJoined,
                            PlayerLeft, PlayerRequest, PlayerRelease, UserFirst, UserMore>;

std::optional<Packet> DecodePacket(Bytes bytes);

std::vector<std::uint8_t> Encode(const Join& packet);
std::vector<std::uint8_t> Encode(const Welcome& packet);
std::vector<std::uint8_t> Encode(const Refuse& packet);
std::vector<std::uint8_t> Encode(const MemberJoined& packet);
std::vector<std::uint8_t> Encode(const MemberLeft& packet);
std::vector<std::uint8_t> Encode(const PlayerJoined& packet);
std::vector<std::uint8_t> Encode(const PlayerLeft& packet);
std::vector<std::uint8_t> Encode(const PlayerRequest& packet);
std::vector<std::uint8_t> Encode(const PlayerRelease& packet);
// The headers of the two user packets, written in front of the message bytes they carry.
void WriteUserFirstHeader(std::uint8_t* out, std::uint32_t from, std::uint32_t to,
                          std::uint32_t total);
void WriteUserMoreHeader(std::uint8_t* out, std::uint32_t from);

}  // namespace vanta::net::protocol
