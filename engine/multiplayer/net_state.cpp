// The module state and the helpers shared by the multiplayer commands.
#include "engine/multiplayer/net_state.h"

namespace vanta::multiplayer {

namespace {

constexpr int BroadcastWaitMs = 300;  // how long answers to a broadcast are collected
constexpr int DirectWaitMs = 1000;    // the longest wait for one host's answer

}  // namespace

NetState& State() {
  // Allocated on the first call and never deleted, so no destructor runs for the state at exit.
  static auto& state = *new NetState;
  return state;
}

bool MakeObject() {
  NetState& s = State();
  const bool existed = s.objectMade;
  // Settings are read on the first call only; the result tells JoinNetGame whether this call made
  // the object.
  if (!existed) {
    s.settings = net::ReadNetSettings();
    s.objectMade = true;
  }
  return existed;
}

void SelectDefaultConnection() {
  NetState& s = State();
  if (s.connection != 0) return;
  s.connection = 1;
  s.addressGiven = false;
}

void FindSessions() {
  NetState& s = State();
  // Without a given address the search broadcasts on the discovery port for 300 ms; with one it
  // asks that host alone for up to 1000 ms.
  const bool broadcast = !s.addressGiven;
  const net::Endpoint target =
      broadcast ? net::Endpoint{s.settings.broadcast, s.settings.discoveryPort} : s.address;
  s.sessions = net::FindSessions(target, broadcast, broadcast ? BroadcastWaitMs : DirectWaitMs);
}

int PlayerNumberOf(std::uint32_t id) {
  if (id == 0) return 0;
  auto& ids = State().playerIds;
  // First pass: a number the identifier already holds. Second pass: the lowest free one, so with 1
  // taken and 2 free a new identifier gets 2.
  for (int n = 1; n <= HighestPlayerNumber; ++n)
    if (ids[n] == id) return n;
  for (int n = 1; n <= HighestPlayerNumber; ++n)
    if (ids[n] == 0) {
      ids[n] = id;
      return n;
    }
  return -1;
}

std::uint32_t PlayerIdOf(int number) {
  if (number < 1 || number > HighestPlayerNumber) return 0;
  return State().playerIds[number];
}

void FreePlayerNumbers() { State().playerIds.fill(0); }

void Drain() {
  NetState& s = State();
  if (!s.session) return;
  s.session->Poll();
  while (std::optional<net::SessionEvent> event = s.session->NextEvent()) {
    using Kind = net::SessionEvent::Kind;
    switch (event->kind) {
      case Kind::Message: {
        const std::optional<MessageType> type = CheckRecord(event->bytes);
        // Malformed records, and records that would raise the held total past the session's limit,
        // are dropped without notice.
        if (!type || s.incomingBytes + event->bytes.size() > net::Session::MaxHeldBytes) break;
        s.incomingBytes += event->bytes.size();
        s.incoming.push_back(IncomingMessage{event->from, event->to, *type, std::move(event->bytes)});
        break;
      }
      case Kind::PlayerCreated:
        s.createdPlayer = event->player;
        break;
      case Kind::PlayerDestroyed:
        s.destroyedPlayer = event->player;
        break;
      case Kind::SessionLost:
        s.gameLost = true;
        // The session object stays; only the state says none, which ends sending and
        // NetMessageExists.
        s.sessionState = 0;
        break;
      case Kind::NowHosting:
        s.nowHosting = true;
        s.sessionState = 1;
        break;
    }
    // Each flag holds one value, so later events wait in the session until the next Drain instead
    // of overwriting it.
    if (event->kind != Kind::Message) return;
  }
}

void Forget() {
  State().session.reset();  // tells the other programs at once
  // Every field returns to its start, objectMade included, so the next command reads the settings
  // again.
  State() = NetState{};
}

}  // namespace vanta::multiplayer
