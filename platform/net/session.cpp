// The session's members and players: hosting, joining, admitting, numbering, leaving and the
// hand-over of the host role.
#include "platform/net/session.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

namespace vanta::net {

namespace {

using namespace protocol;

constexpr std::size_t StrangerRoom = 16;  // connections still joining or being turned away
constexpr std::size_t ChannelCount = 2;
constexpr int ConnectMs = 3000, AnswerMs = 3000;
constexpr std::uint64_t StrangerMs = 3000, RejoinMs = 5000;
constexpr std::uint32_t TimeoutMinimumMs = 2000, TimeoutMaximumMs = 4000;
constexpr int EventsPerService = 4096;  // a flood cannot hold the program inside one call
constexpr std::uint32_t ReceiveBatch = 256;  // datagrams ENet reads in one service at most
constexpr std::uint64_t HousekeepingMs = 10;

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

bool EnetReady() {
  static const bool ready = enet_initialize() == 0;
  return ready;
}

// Connection slots for a session of `maximumPlayers`: one for each other program (a program
// holds at least one player when it joins) and room for strangers. ENet walks every slot on each
// service and flush, so the table is kept to what the session can use; the maximum a joiner
// heard from the network is bounded first.
std::size_t PeerLimit(std::uint16_t maximumPlayers) {
  return std::clamp<std::size_t>(maximumPlayers, 2, MaxPlayers) + StrangerRoom;
}

std::uint32_t MemberOf(const ENetPeer* peer) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(peer->data));
}

// The host being serviced, which answers discovery queries on its session port.
thread_local const Session* servingHost = nullptr;

int AnswerOnSessionPort(ENetHost* host, ENetEvent*) {
  if (!servingHost) return 0;
  const std::optional<std::vector<std::uint8_t>> reply = AnswerQuery(
      Bytes(host->receivedData, host->receivedDataLength), servingHost->Announcement());
  if (!reply) return 0;  // ENet's own packets, and anything ENet will drop itself
  ENetBuffer buffer{const_cast<std::uint8_t*>(reply->data()), reply->size()};
  enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
  return 1;
}

Id NewInstance() {
  std::random_device random;
  Id id;
  for (std::uint8_t& byte : id) byte = static_cast<std::uint8_t>(random());
  return id;
}

}  // namespace

bool Session::Open(const Endpoint* bind, std::uint16_t maximumPlayers) {
  if (!EnetReady()) return false;
  ENetAddress address{};
  if (bind) address = ENetAddress{bind->host, bind->port};
  host_ = enet_host_create(bind ? &address : nullptr, PeerLimit(maximumPlayers), ChannelCount,
                           0, 0);
  if (!host_) return false;
  host_->maximumPacketSize = UserFirstHeaderBytes + MaxPartBytes;
  host_->intercept = AnswerOnSessionPort;
  return true;
}

std::unique_ptr<Session> Session::Host(const HostOptions& options) {
  std::unique_ptr<Session> s(new Session);
  if (!s->Open(&options.bind, options.maximumPlayers)) return nullptr;
  s->hosting_ = true;
  s->instance_ = NewInstance();
  s->name_ = options.name;
  s->maximumPlayers_ = options.maximumPlayers;
  s->mode_ = options.mode;
  s->self_ = s->hostMember_ = 1;
  s->members_[1] = Member{};
  s->discoveryPort_ = options.discoveryPort;
  // Another host on this machine may hold the discovery port; direct addressing still works.
  s->discovery_.Open(Endpoint{options.bind.host, options.discoveryPort});
  s->ownPlayer_ = s->AddPlayer(s->self_, options.playerName);
  return s;
}

std::unique_ptr<Session> Session::Join(const FoundSession& session, const std::string& playerName,
                                       std::uint16_t discoveryPort, JoinOutcome& outcome) {
  outcome = JoinOutcome::Unreachable;
  std::unique_ptr<Session> s(new Session);
  if (!s->Open(nullptr, session.answer.maximumPlayers)) return nullptr;
  s->discoveryPort_ = discoveryPort;
  s->instance_ = session.answer.instance;
  if (s->ConnectAndJoin(session.host, protocol::Join{ApplicationId, s->instance_, 0, playerName}))
    outcome = JoinOutcome::Joined;
  else if (s->refused_)
    outcome = JoinOutcome::Refused;
  return outcome == JoinOutcome::Joined ? std::move(s) : nullptr;
}

Session::~Session() {
  if (!host_) return;
  for (std::size_t i = 0; i < host_->peerCount; ++i)
    if (host_->peers[i].state == ENET_PEER_STATE_CONNECTED)
      enet_peer_disconnect(&host_->peers[i], 0);
  enet_host_flush(host_);
  enet_host_destroy(host_);
}

bool Session::ConnectAndJoin(const Endpoint& to, const protocol::Join& join) {
  welcomePending_ = true;  // until the answer, losing this connection is no lost session
  ENetAddress address{to.host, to.port};
  hostPeer_ = enet_host_connect(host_, &address, ChannelCount, 0);
  if (!hostPeer_) return welcomePending_ = false;
  enet_peer_timeout(hostPeer_, 0, TimeoutMinimumMs, TimeoutMaximumMs);
  const bool connected = ServiceUntil(
      [&] { return !hostPeer_ || hostPeer_->state == ENET_PEER_STATE_CONNECTED; }, ConnectMs);
  if (!connected || !hostPeer_) {
    if (hostPeer_) enet_peer_reset(hostPeer_);
    hostPeer_ = nullptr;
    welcomePending_ = false;
    return false;
  }
  refused_ = false;
  SendControl(hostPeer_, Encode(join));
  const bool answered =
      ServiceUntil([&] { return !welcomePending_ || refused_ || !hostPeer_; }, AnswerMs);
  const bool joined = answered && !welcomePending_ && hostPeer_;
  welcomePending_ = false;
  if (!joined && hostPeer_) {
    enet_peer_reset(hostPeer_);
    hostPeer_ = nullptr;
  }
  return joined;
}

template <typename Done>
bool Session::ServiceUntil(Done done, int timeoutMs) {
  const std::uint64_t end = NowMs() + static_cast<std::uint64_t>(timeoutMs);
  while (!done()) {
    if (NowMs() >= end) return false;
    Service(5);
  }
  return true;
}

// One exchange with the socket (acknowledgements and queued packets out, what arrived in), then
// the events it queued, taken without touching the socket again: a further round of system calls
// would only delay what arrived. Another exchange follows only when ENet stopped reading early:
// at its batch limit, or to report a connection or a disconnection.
void Session::Service(int timeoutMs) {
  servingHost = hosting_ ? this : nullptr;
  ENetEvent event;
  int events = 0;
  for (bool more = true; more && events < EventsPerService;) {
    const std::uint32_t receivedBefore = host_->totalReceivedPackets;
    int got = enet_host_service(host_, &event, timeoutMs);
    timeoutMs = 0;
    more = got >= 0 && (host_->totalReceivedPackets - receivedBefore >= ReceiveBatch ||
                        (got > 0 && event.type != ENET_EVENT_TYPE_RECEIVE));
    for (; got > 0 && events < EventsPerService; ++events) {
      OnEvent(event);
      got = enet_host_check_events(host_, &event);
    }
  }
  servingHost = nullptr;
  // Discovery and expiry can wait a little; a program polling in a tight loop should not pay
  // for them on every call.
  const std::uint64_t now = NowMs();
  if (now < nextHousekeepingMs_) return;
  nextHousekeepingMs_ = now + HousekeepingMs;
  if (hosting_) discovery_.Serve(Announcement());
  ExpireStrangers();
}

void Session::OnEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      OnConnect(event.peer);
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      OnDisconnect(event.peer);
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      OnPacket(event.peer, event.packet, event.channelID == 0);
      if (event.packet->referenceCount == 0) enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

void Session::Poll() {
  if (host_) Service(0);
}

std::optional<SessionEvent> Session::NextEvent() {
  if (events_.empty()) return std::nullopt;
  SessionEvent event = std::move(events_.front());
  events_.pop_front();
  heldBytes_ -= event.bytes.size();
  return event;
}

void Session::Push(SessionEvent event) {
  heldBytes_ += event.bytes.size();
  events_.push_back(std::move(event));
}

// Anyone may connect; a connection that has not joined within a few seconds is closed.
void Session::OnConnect(ENetPeer* peer) {
  if (peer == hostPeer_) return;
  enet_peer_timeout(peer, 0, TimeoutMinimumMs, TimeoutMaximumMs);
  peer->data = nullptr;
  strangers_[peer] = NowMs() + StrangerMs;
}

void Session::OnDisconnect(ENetPeer* peer) {
  strangers_.erase(peer);
  if (peer == hostPeer_) {
    hostPeer_ = nullptr;
    if (welcomed_ && !welcomePending_) HostLost();
    return;
  }
  const std::uint32_t member = MemberOf(peer);
  peer->data = nullptr;
  if (hosting_ && member != 0) RemoveMember(member);
}

// Connections that never joined, and members that did not come back after a migration.
void Session::ExpireStrangers() {
  const std::uint64_t now = NowMs();
  for (auto it = strangers_.begin(); it != strangers_.end();) {
    if (now < it->second) {
      ++it;
      continue;
    }
    enet_peer_disconnect_now(it->first, 0);
    it = strangers_.erase(it);
  }
  std::vector<std::uint32_t> missing;
  for (const auto& [id, member] : members_)
    if (member.rejoinDeadline != 0 && now >= member.rejoinDeadline) missing.push_back(id);
  for (std::uint32_t id : missing) RemoveMember(id);
}

void Session::OnPacket(ENetPeer* peer, ENetPacket* packet, bool reliable) {
  const std::optional<Packet> decoded = DecodePacket(Bytes(packet->data, packet->dataLength));
  const std::uint32_t member = MemberOf(peer);
  if (!decoded) return;
  if (member == 0 && peer != hostPeer_) return OnStranger(peer, *decoded);
  if (const auto* first = std::get_if<UserFirst>(&*decoded)) {
    if (hosting_ || peer == hostPeer_)
      OnUserFirst(hosting_ ? member : hostMember_, packet, *first, reliable);
    return;
  }
  if (const auto* more = std::get_if<UserMore>(&*decoded)) {
    if (reliable && (hosting_ || peer == hostPeer_))
      OnUserMore(hosting_ ? member : hostMember_, packet, *more);
    return;
  }
  if (!reliable) return;  // the session's own packets travel on the reliable channel only
  if (hosting_) {
    if (const auto* request = std::get_if<PlayerRequest>(&*decoded)) {
      PlayerJoined answer{PlayerEntry{0, 0, ""}, request->token};
      if (players_.size() < maximumPlayers_) {
        answer.player = PlayerEntry{AddPlayer(member, request->name), member, request->name};
        SendControlToMembers(Encode(PlayerJoined{answer.player, 0}), member, answer.player.id);
        Push(SessionEvent{SessionEvent::Kind::PlayerCreated, 0, 0, {}, answer.player.id});
      }
      SendControl(peer, Encode(answer));
    } else if (const auto* release = std::get_if<PlayerRelease>(&*decoded)) {
      const auto player = players_.find(release->player);
      if (player != players_.end() && player->second.owner == member) RemovePlayer(release->player);
    }
    return;
  }
  if (peer != hostPeer_) return;
  if (const auto* welcome = std::get_if<Welcome>(&*decoded)) {
    if (welcomePending_) OnWelcome(*welcome);
  } else if (std::holds_alternative<Refuse>(*decoded)) {
    refused_ = welcomePending_;
  } else if (const auto* joined = std::get_if<MemberJoined>(&*decoded)) {
    if (joined->member.id != self_)
      members_[joined->member.id] = Member{nullptr, joined->member.address, joined->member.port};
  } else if (const auto* left = std::get_if<MemberLeft>(&*decoded)) {
    if (left->member != self_ && left->member != hostMember_) RemoveMember(left->member);
  } else if (const auto* playerJoined = std::get_if<PlayerJoined>(&*decoded)) {
    OnPlayerJoined(*playerJoined);
  } else if (const auto* playerLeft = std::get_if<PlayerLeft>(&*decoded)) {
    RemovePlayer(playerLeft->player);
  }
}

// A stranger speaks only to join. A member that lost the host and chose this program as the new
// one proves the host gone, so a joiner in a session with migration takes over at once.
void Session::OnStranger(ENetPeer* peer, const Packet& packet) {
  const auto* join = std::get_if<protocol::Join>(&packet);
  if (!join) return enet_peer_disconnect(peer, 0);
  if (!hosting_ && welcomed_ && mode_ == 1 && join->rejoinMember != 0 &&
      join->rejoinMember != self_ && join->instance == instance_ &&
      members_.count(join->rejoinMember))
    TakeOver();
  if (hosting_) OnJoin(peer, *join);
  else enet_peer_disconnect(peer, 0);
}

void Session::OnJoin(ENetPeer* peer, const protocol::Join& join) {
  const auto refuse = [&](RefuseReason reason) {
    SendControl(peer, Encode(Refuse{reason}));
    enet_peer_disconnect_later(peer, 0);
    strangers_.erase(peer);
  };
  if (join.application != ApplicationId) return refuse(RefuseReason::WrongApplication);
  if (join.instance != instance_) return refuse(RefuseReason::NoSuchSession);
  strangers_.erase(peer);
  if (join.rejoinMember != 0) {
    const auto it = members_.find(join.rejoinMember);
    if (it == members_.end() || it->first == self_ || it->second.peer)
      return refuse(RefuseReason::NoSuchSession);
    it->second = Member{peer, peer->address.host, peer->address.port, 0};
    peer->data = reinterpret_cast<void*>(std::uintptr_t{it->first});
    SendControl(peer, Encode(WelcomeFor(it->first, 0)));
    return;
  }
  // Other programs never outnumber the players the session allows (the connection slots are
  // counted so), even when some of them freed all their players.
  if (players_.size() >= maximumPlayers_ || members_.size() > maximumPlayers_ ||
      members_.size() >= MaxMembers)
    return refuse(RefuseReason::SessionFull);
  const std::uint32_t id = nextMember_++;
  members_[id] = Member{peer, peer->address.host, peer->address.port, 0};
  peer->data = reinterpret_cast<void*>(std::uintptr_t{id});
  const std::uint32_t player = AddPlayer(id, join.playerName);
  SendControl(peer, Encode(WelcomeFor(id, player)));
  SendControlToMembers(Encode(MemberJoined{MemberEntry{id, peer->address.host, peer->address.port}}),
                       id, 0);
  SendControlToMembers(Encode(PlayerJoined{PlayerEntry{player, id, join.playerName}, 0}), id,
                       player);
  Push(SessionEvent{SessionEvent::Kind::PlayerCreated, 0, 0, {}, player});
}

protocol::Welcome Session::WelcomeFor(std::uint32_t member, std::uint32_t player) const {
  Welcome welcome{member, player, mode_, maximumPlayers_, name_, {}, {}};
  welcome.members.push_back(MemberEntry{self_, 0, 0});
  for (const auto& [id, m] : members_)
    if (id != self_) welcome.members.push_back(MemberEntry{id, m.address, m.port});
  for (const auto& [id, p] : players_)
    if (Visible(member, id)) welcome.players.push_back(PlayerEntry{id, p.owner, p.name});
  return welcome;
}

// A first welcome makes this program a member; a later one, after a migration, brings the
// tables in line with the new host's.
void Session::OnWelcome(const Welcome& welcome) {
  if (welcome.members.empty()) return;
  if (!welcomed_) {
    bool ownListed = false;
    for (const PlayerEntry& p : welcome.players)
      ownListed |= p.id == welcome.player && p.owner == welcome.member;
    if (!ownListed) return;
    self_ = welcome.member;
    ownPlayer_ = welcome.player;
    mode_ = welcome.mode;
    maximumPlayers_ = welcome.maximumPlayers;
    name_ = welcome.sessionName;
  }
  hostMember_ = welcome.members.front().id;
  members_.clear();
  for (const MemberEntry& m : welcome.members) members_[m.id] = Member{nullptr, m.address, m.port, 0};
  std::map<std::uint32_t, Player> listed;
  for (const PlayerEntry& p : welcome.players) listed[p.id] = Player{p.owner, p.name};
  for (const auto& [id, player] : players_)
    if (!listed.count(id) && player.owner != self_)
      Push(SessionEvent{SessionEvent::Kind::PlayerDestroyed, 0, 0, {}, id});
  if (welcomed_)
    for (const auto& [id, player] : listed)
      if (!players_.count(id)) Push(SessionEvent{SessionEvent::Kind::PlayerCreated, 0, 0, {}, id});
  players_ = std::move(listed);
  welcomed_ = true;
  welcomePending_ = false;
}

void Session::OnPlayerJoined(const PlayerJoined& joined) {
  if (joined.token != 0) {
    if (joined.token != pendingToken_) return;
    requestAnswered_ = true;
    grantedPlayer_ = joined.player.id;
    if (grantedPlayer_ != 0) players_[grantedPlayer_] = Player{self_, joined.player.name};
    return;
  }
  if (players_.count(joined.player.id) || joined.player.owner == self_) return;
  players_[joined.player.id] = Player{joined.player.owner, joined.player.name};
  Push(SessionEvent{SessionEvent::Kind::PlayerCreated, 0, 0, {}, joined.player.id});
}

std::uint32_t Session::AddPlayer(std::uint32_t owner, const std::string& name) {
  while (nextPlayer_ == 0 || players_.count(nextPlayer_)) ++nextPlayer_;
  players_[nextPlayer_] = Player{owner, name};
  return nextPlayer_++;
}

void Session::RemovePlayer(std::uint32_t id) {
  const auto it = players_.find(id);
  if (it == players_.end()) return;
  const std::uint32_t owner = it->second.owner;
  players_.erase(it);
  DropStream(id);
  if (id == ownPlayer_) ownPlayer_ = 0;
  if (hosting_) SendControlToMembers(Encode(PlayerLeft{id}), owner, 0);
  if (owner != self_) Push(SessionEvent{SessionEvent::Kind::PlayerDestroyed, 0, 0, {}, id});
}

void Session::RemoveMember(std::uint32_t member) {
  std::vector<std::uint32_t> owned;
  for (const auto& [id, player] : players_)
    if (player.owner == member) owned.push_back(id);
  for (std::uint32_t id : owned) RemovePlayer(id);
  members_.erase(member);
  if (hosting_) SendControlToMembers(Encode(MemberLeft{member}), member, 0);
}

// Without migration the session is over; with it the lowest-numbered member still reachable
// becomes the host, trying each in turn, and this program takes over when its turn comes.
void Session::HostLost() {
  ForgetHost();
  if (mode_ == 1) {
    std::vector<std::pair<std::uint32_t, Endpoint>> candidates;
    for (const auto& [id, member] : members_)
      candidates.emplace_back(id, Endpoint{member.address, member.port});
    for (const auto& [id, endpoint] : candidates) {
      if (id == self_) return BecomeHost();
      if (ConnectAndJoin(endpoint, protocol::Join{ApplicationId, instance_, self_, ""})) return;
      RemoveMember(id);
    }
  }
  lost_ = true;
  Push(SessionEvent{SessionEvent::Kind::SessionLost, 0, 0, {}, 0});
}

void Session::TakeOver() {
  if (hostPeer_) enet_peer_reset(hostPeer_);
  hostPeer_ = nullptr;
  ForgetHost();
  BecomeHost();
}

// The old host's players are gone, and so are the messages it was passing on.
void Session::ForgetHost() {
  RemoveMember(hostMember_);
  for (auto& [id, stream] : streams_) heldBytes_ -= stream.bytes.size();
  streams_.clear();
}

void Session::BecomeHost() {
  hosting_ = true;
  hostMember_ = self_;
  const std::uint64_t deadline = NowMs() + RejoinMs;
  for (auto& [id, member] : members_)
    if (id != self_) member = Member{nullptr, member.address, member.port, deadline};
  for (const auto& [id, player] : players_) nextPlayer_ = std::max(nextPlayer_, id + 1);
  nextMember_ = members_.rbegin()->first + 1;
  discovery_.Open(Endpoint{0, discoveryPort_});
  Push(SessionEvent{SessionEvent::Kind::NowHosting, 0, 0, {}, 0});
}

bool Session::Visible(std::uint32_t member, std::uint32_t player) const {
  const auto it = players_.find(player);
  if (it == players_.end()) return false;
  return mode_ != 2 || member == hostMember_ || it->second.owner == hostMember_ ||
         it->second.owner == member;
}

protocol::Answer Session::Announcement() const {
  return Answer{ApplicationId, 0, instance_, host_ ? host_->address.port : std::uint16_t{0},
                static_cast<std::uint16_t>(players_.size()), maximumPlayers_, mode_, name_};
}

std::vector<PlayerInfo> Session::Players() const {
  std::vector<PlayerInfo> list;
  for (const auto& [id, player] : players_)
    list.push_back(PlayerInfo{id, player.name, player.owner == self_});
  return list;
}

std::uint32_t Session::CreatePlayer(const std::string& name) {
  if (lost_ || name.empty()) return 0;
  if (hosting_) {
    if (players_.size() >= maximumPlayers_) return 0;
    const std::uint32_t id = AddPlayer(self_, name);
    SendControlToMembers(Encode(PlayerJoined{PlayerEntry{id, self_, name}, 0}), self_, id);
    return id;
  }
  if (!hostPeer_) return 0;
  pendingToken_ = nextToken_++;
  requestAnswered_ = false;
  grantedPlayer_ = 0;
  SendControl(hostPeer_, Encode(PlayerRequest{pendingToken_, name}));
  ServiceUntil([&] { return requestAnswered_ || !hostPeer_; }, AnswerMs);
  pendingToken_ = 0;
  return requestAnswered_ ? grantedPlayer_ : 0;
}

void Session::DestroyPlayer(std::uint32_t id) {
  const auto it = players_.find(id);
  if (lost_ || id == ServerPlayer || it == players_.end() || it->second.owner != self_) return;
  if (hosting_) return RemovePlayer(id);
  if (hostPeer_) SendControl(hostPeer_, Encode(PlayerRelease{id}));
  players_.erase(it);
  DropStream(id);
  if (id == ownPlayer_) ownPlayer_ = 0;
}

void Session::SendControl(ENetPeer* peer, const std::vector<std::uint8_t>& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
  enet_host_flush(host_);
}

// To every connected member but `except`; about a player, only to those who may see it.
void Session::SendControlToMembers(const std::vector<std::uint8_t>& bytes, std::uint32_t except,
                                   std::uint32_t aboutPlayer) {
  for (const auto& [id, member] : members_)
    if (member.peer && id != except && (aboutPlayer == 0 || Visible(id, aboutPlayer)))
      SendControl(member.peer, bytes);
}

}  // namespace vanta::net
