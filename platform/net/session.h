// One multiplayer session on ENet, seen from one program: the host or a joiner.
//
// Topology: every joiner keeps one ENet connection, to the host; the host admits members,
// numbers players (the host's first player is the server player, 1), and relays each message
// to the programs whose players it is for. Channel 0 carries the session's own packets and
// guaranteed messages, reliable and in order; channel 1 carries the others, unreliable.
// Messages are split into parts of at most protocol::MaxPartBytes and put together again by the
// receiver, which grows a message only as its bytes arrive.
//
// Modes: 0 peer to peer, 1 host migration (when the host vanishes, the remaining member with
// the lowest number takes over and the others reconnect to it), 2 client-server (a client sees
// and reaches only the host's players and its own).
//
// Nothing runs in the background: the network is serviced inside Poll and the other calls,
// so a program keeps its session alive by asking for events regularly (peers time out after a
// few seconds of silence). Everything a peer sends is checked before it changes anything: a
// packet that is malformed, names players its sender does not own, or comes from a stranger is
// dropped, and a connection that does not join within a few seconds is closed.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/net/discovery.h"
#include "platform/net/endpoint.h"
#include "platform/net/session_protocol.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;
struct _ENetEvent;

namespace vanta::net {

inline constexpr std::uint32_t ServerPlayer = 1;

struct PlayerInfo {
  std::uint32_t id = 0;
  std::string name;
  bool local = false;  // made by this program
};

struct SessionEvent {
  enum class Kind { Message, PlayerCreated, PlayerDestroyed, SessionLost, NowHosting };
  Kind kind = Kind::Message;
  std::uint32_t from = 0, to = 0;   // Message: sending player, receiving player (0: all)
  std::vector<std::uint8_t> bytes;  // Message
  std::uint32_t player = 0;         // PlayerCreated, PlayerDestroyed
};

struct HostOptions {
  Endpoint bind;  // the session port; host 0 listens on every address
  std::uint16_t discoveryPort = 0;
  std::string name;
  std::uint16_t maximumPlayers = 2;
  std::uint8_t mode = 0;
  std::string playerName;
};

enum class JoinOutcome { Joined, Unreachable, Refused };

class Session {
 public:
  static std::unique_ptr<Session> Host(const HostOptions& options);
  // `discoveryPort` is where this program answers discovery should it become the host.
  static std::unique_ptr<Session> Join(const FoundSession& session, const std::string& playerName,
                                       std::uint16_t discoveryPort, JoinOutcome& outcome);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();  // leaves the session, telling the others at once

  bool Hosting() const { return hosting_; }
  bool Lost() const { return lost_; }
  std::uint32_t OwnPlayer() const { return ownPlayer_; }
  std::vector<PlayerInfo> Players() const;
  bool HasPlayer(std::uint32_t id) const { return players_.count(id) != 0; }

  // A new player of this program; 0 when the session is full or gone.
  std::uint32_t CreatePlayer(const std::string& name);
  void DestroyPlayer(std::uint32_t id);  // players of this program other than the server player
  // From a player of this program to a player or to all (0); nothing when either is unknown.
  void Send(std::uint32_t from, std::uint32_t to, std::span<const std::uint8_t> message,
            bool guaranteed);
  void Poll();  // services the network without waiting
  std::optional<SessionEvent> NextEvent();  // what the last services brought, in order

  protocol::Answer Announcement() const;  // what this host answers to discovery

  // The bytes of user messages held (queued or being put together) and the limit they stay
  // under; messages that would pass it are dropped.
  std::uint64_t HeldBytes() const { return heldBytes_; }
  static constexpr std::uint64_t MaxHeldBytes = (std::uint64_t(1) << 31) + (1 << 26);

 private:
  struct Player {
    std::uint32_t owner = 0;  // member
    std::string name;
  };
  struct Member {
    _ENetPeer* peer = nullptr;  // the host's connection to it; null for the host itself
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::uint64_t rejoinDeadline = 0;  // after a migration: when a missing member is given up
  };
  struct Stream {  // a message from one player being put together
    std::uint32_t to = 0;
    std::uint32_t total = 0, received = 0;
    bool keep = false;                  // for a player of this program
    std::vector<std::uint32_t> relayTo;  // members it is passed on to (host only)
    std::vector<std::uint8_t> bytes;
  };

  Session() = default;
  bool Open(const Endpoint* bind, std::uint16_t maximumPlayers);
  void Service(int timeoutMs);
  void OnEvent(const _ENetEvent& event);
  template <typename Done>
  bool ServiceUntil(Done done, int timeoutMs);
  bool ConnectAndJoin(const Endpoint& to, const protocol::Join& join);
  void HostLost();
  void BecomeHost();

  // session.cpp: members and players
  void OnConnect(_ENetPeer* peer);
  void OnDisconnect(_ENetPeer* peer);
  void OnPacket(_ENetPeer* peer, _ENetPacket* packet, bool reliable);
  void OnStranger(_ENetPeer* peer, const protocol::Packet& packet);
  void OnJoin(_ENetPeer* peer, const protocol::Join& join);
  void OnWelcome(const protocol::Welcome& welcome);
  void OnPlayerJoined(const protocol::PlayerJoined& joined);
  std::uint32_t AddPlayer(std::uint32_t owner, const std::string& name);
  void RemovePlayer(std::uint32_t id);
  void RemoveMember(std::uint32_t member);
  void ExpireStrangers();
  void TakeOver();
  void ForgetHost();
  bool Visible(std::uint32_t member, std::uint32_t player) const;
  protocol::Welcome WelcomeFor(std::uint32_t member, std::uint32_t player) const;
  void SendControl(_ENetPeer* peer, const std::vector<std::uint8_t>& bytes);
  void SendControlToMembers(const std::vector<std::uint8_t>& bytes, std::uint32_t except,
                            std::uint32_t aboutPlayer);
  void Push(SessionEvent event);

  // session_messages.cpp: user messages
  void OnUserFirst(std::uint32_t member, _ENetPacket* packet, const protocol::UserFirst& first,
                   bool reliable);
  void OnUserMore(std::uint32_t member, _ENetPacket* packet, const protocol::UserMore& more);
  void Relay(_ENetPacket* packet, const std::vector<std::uint32_t>& members);
  std::vector<std::uint32_t> RelayTargets(std::uint32_t senderMember, std::uint32_t from,
                                          std::uint32_t to) const;
  void Deliver(std::uint32_t from, std::uint32_t to, std::vector<std::uint8_t> bytes);
  void DropStream(std::uint32_t from);
  bool ForThisProgram(std::uint32_t to) const;

  _ENetHost* host_ = nullptr;
  _ENetPeer* hostPeer_ = nullptr;  // a joiner's connection to the host
  DiscoveryResponder discovery_;
  std::uint16_t discoveryPort_ = 0;
  bool hosting_ = false, lost_ = false, welcomed_ = false, welcomePending_ = false;
  bool refused_ = false;
  protocol::Id instance_{};
  std::string name_;
  std::uint16_t maximumPlayers_ = 2;
  std::uint8_t mode_ = 0;
  std::uint32_t self_ = 0, hostMember_ = 0;  // member numbers
  std::uint32_t ownPlayer_ = 0;
  std::uint32_t nextMember_ = 2, nextPlayer_ = 1, nextToken_ = 1;
  std::uint32_t pendingToken_ = 0, grantedPlayer_ = 0;
  bool requestAnswered_ = false;
  std::map<std::uint32_t, Member> members_;
  std::map<std::uint32_t, Player> players_;
  std::map<_ENetPeer*, std::uint64_t> strangers_;  // connected, not joined: the deadline
  std::map<std::uint32_t, Stream> streams_;         // by sending player
  std::deque<SessionEvent> events_;
  std::uint64_t heldBytes_ = 0;
  std::uint64_t nextHousekeepingMs_ = 0;
};

}  // namespace vanta::net
