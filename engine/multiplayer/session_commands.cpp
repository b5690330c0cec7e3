// Connections, sessions and players: finding, hosting, joining and leaving a session, and the
// system flags.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "engine/multiplayer/net_state.h"
#include "vanta/core.h"
#include "vanta/multiplayer.h"

namespace vanta {

namespace {

using namespace multiplayer;

// Numbers 1 to 64 pass the range check, but only connection 1 exists; the others just set a
// diagnostic.
constexpr int HighestConnection = 64;
constexpr const char* ConnectionNames[] = {"UDP/IP (ENet)"};
constexpr int ConnectionCount = 1;

namespace error {
constexpr int MaximumOutside = 8507, PlayerNameMissing = 8508, GameNameEmpty = 8509,
              ConnectionOutside = 8510, SessionOutside = 8511, PlayerOutside = 8512;
// Warnings of a join that failed.
constexpr int NoSuchSession = 8505, Unreachable = 8515, Refused = 8516, SessionFull = 8518;
// Diagnostic codes, kept in the state only.
constexpr int CannotHost = 18520, BadAddress = 18521, NoSuchConnection = 18522;
}  // namespace error

// Fills the result list with one entry per text: room for the longest text first, then the
// texts and values.
template <typename Entry>
void FillResultList(const std::vector<Entry>& entries, bool withValues) {
  CoreData& core = *GetCoreData();
  // Each text gets room for at least 3 characters, and all entries get the same room.
  std::size_t longest = 3;
  for (const Entry& e : entries) longest = std::max(longest, e.text.size());
  int count = 0;
  for (const Entry& e : entries) {
    PrepareResultListEntry(count, static_cast<int>(longest));
    // Stops when the entry array is missing or too small; the list then holds only the entries
    // already filled.
    if (!core.ResultListEntries || core.ResultListEntries[count].textRoom < int(longest)) break;
    ResultListEntry& slot = core.ResultListEntries[count++];
    std::memcpy(slot.text, e.text.c_str(), e.text.size() + 1);
    std::copy(e.values, e.values + 4, slot.values);
  }
  core.ResultListCount = count;
  core.ResultListHasTexts = 1;
  core.ResultListHasValues = withValues ? 1 : 0;
  // A list with no entries is marked invalid.
  core.ResultListValid = count > 0 ? 1 : 0;
}

struct ListEntry {
  std::string text;
  std::int32_t values[4] = {0, 0, 0, 0};
};

// Both are needed: a lost session keeps its object while its state drops to 0.
bool SessionOpen() { return State().sessionState > 0 && State().session; }

void Opened(std::unique_ptr<net::Session> session, int sessionState) {
  NetState& s = State();
  s.session = std::move(session);
  s.sessionState = sessionState;
  // Numbers start afresh for each session opened.
  FreePlayerNumbers();
}

}  // namespace

void ListNetConnections() {
  MakeObject();
  std::vector<ListEntry> entries;
  for (const char* name : ConnectionNames) entries.push_back(ListEntry{name});
  FillResultList(entries, false);
}

void SetNetConnection(int connection, const char* address) {
  if (connection < 1 || connection > HighestConnection) {
    RaiseError(error::ConnectionOutside);
    return;
  }
  MakeObject();
  NetState& s = State();
  // In range but no such connection: nothing changes apart from the diagnostic.
  if (connection > ConnectionCount) {
    s.diagnostic = error::NoSuchConnection;
    return;
  }
  const std::string text = address ? address : "";
  const std::optional<net::Endpoint> endpoint = net::ParseEndpoint(text, s.settings.sessionPort);
  if (!endpoint) {
    s.diagnostic = error::BadAddress;
    return;
  }
  s.connection = connection;
  // An empty address leaves addressGiven false, so later searches broadcast instead of asking one
  // host.
  s.addressGiven = !text.empty();
  s.address = *endpoint;
  // With a session open, the found list is left as it was.
  if (s.sessionState == 0) FindSessions();
}

void ListNetSessions() {
  MakeObject();
  SelectDefaultConnection();
  NetState& s = State();
  if (s.sessionState == 0) FindSessions();
  std::vector<ListEntry> entries;
  for (const net::FoundSession& found : s.sessions) {
    const auto& a = found.answer;
    char players[32];
    // The entry reads like "Arena (2/8)", and the two counts also go into the first two values.
    std::snprintf(players, sizeof players, " (%d/%d)", a.currentPlayers, a.maximumPlayers);
    entries.push_back(ListEntry{a.name + players, {a.currentPlayers, a.maximumPlayers, 0, 0}});
  }
  FillResultList(entries, true);
}

void CreateNetGame(const char* game, const char* player, int maximum, int mode) {
  NetState& s = State();
  // A second session or a null name is ignored without an error.
  if (s.sessionState > 0 || !game || !player) return;
  if (!*game) return static_cast<void>(RaiseError(error::GameNameEmpty));
  if (!*player) return static_cast<void>(RaiseError(error::PlayerNameMissing));
  if (maximum < 2 || maximum > HighestPlayerNumber)
    return static_cast<void>(RaiseError(error::MaximumOutside));
  MakeObject();
  SelectDefaultConnection();
  net::HostOptions options;
  // Without a given address the host binds to address 0 on the settings' session port.
  options.bind = s.addressGiven ? s.address : net::Endpoint{0, s.settings.sessionPort};
  options.discoveryPort = s.settings.discoveryPort;
  options.name = game;
  options.maximumPlayers = static_cast<std::uint16_t>(maximum);
  // Modes other than 1 and 2 become 0.
  options.mode = mode == 1 || mode == 2 ? static_cast<std::uint8_t>(mode) : 0;
  options.playerName = player;
  std::unique_ptr<net::Session> session = net::Session::Host(options);
  if (!session) {
    s.diagnostic = error::CannotHost;
    return;
  }
  Opened(std::move(session), 1);
}

void CreateNetGame(const char* game, const char* player, int maximum) {
  CreateNetGame(game, player, maximum, 1);
}

void JoinNetGame(int session, const char* player) {
  NetState& s = State();
  if (s.sessionState > 0) return;
  if (!player) return static_cast<void>(RaiseError(error::PlayerNameMissing));
  const bool existed = MakeObject();
  // On the command that first makes the object, the number given is ignored and the first session
  // found is joined.
  const int index = existed ? session - 1 : 0;
  // Session numbers 1 to 256 pass; the search below decides whether that session exists.
  if (index < 0 || index > HighestPlayerNumber)
    return static_cast<void>(RaiseError(error::SessionOutside));
  if (!*player) return static_cast<void>(RaiseError(error::PlayerNameMissing));
  SelectDefaultConnection();
  // Searched again for each join, so the number refers to the list as found now, not as last
  // listed.
  FindSessions();
  if (static_cast<std::size_t>(index) >= s.sessions.size()) {
    WarnError(s.diagnostic = error::NoSuchSession);
    return;
  }
  net::JoinOutcome outcome;
  std::unique_ptr<net::Session> joined = net::Session::Join(
      s.sessions[static_cast<std::size_t>(index)], player, s.settings.discoveryPort, outcome);
  if (joined) return Opened(std::move(joined), 2);
  // Fullness is judged from the counts in the session's discovery answer, to tell a full session
  // from a refusal.
  const bool full = s.sessions[static_cast<std::size_t>(index)].answer.currentPlayers >=
                    s.sessions[static_cast<std::size_t>(index)].answer.maximumPlayers;
  // An unreachable host is reported first; the code is kept as the diagnostic and given as a
  // warning.
  WarnError(s.diagnostic = outcome == net::JoinOutcome::Unreachable ? error::Unreachable
                           : full                                   ? error::SessionFull
                                                                    : error::Refused);
}

int DefaultNetGame(const char* game, const char* player, int maximum, int mode) {
  JoinNetGame(1, player);
  NetState& s = State();
  if (s.sessionState == 2) {
    // Opened cleared the numbers, so the players already present take numbers 1, 2, ... in the
    // order the session lists them.
    for (const net::PlayerInfo& p : s.session->Players()) PlayerNumberOf(p.id);
  } else {
    CreateNetGame(game, player, maximum, mode);
  }
  // The caller's own player number, or 0 when neither joining nor hosting opened a session.
  return SessionOpen() ? PlayerNumberOf(s.session->OwnPlayer()) : 0;
}

void FreeNetGame() { Forget(); }

void LeaveNetGame() { Forget(); }

void ListNetPlayers() {
  if (!SessionOpen()) return;
  NetState& s = State();
  Drain();
  if (!s.session) return;
  std::vector<ListEntry> entries;
  std::array<bool, HighestPlayerNumber + 1> listed{};
  for (const net::PlayerInfo& p : s.session->Players()) {
    // At most 255 entries, one per player number.
    if (entries.size() == HighestPlayerNumber) break;
    const int number = PlayerNumberOf(p.id);
    // A number of -1 (all numbers taken) marks nothing, but the player is still listed.
    if (number > 0) listed[static_cast<std::size_t>(number)] = true;
    entries.push_back(ListEntry{p.name,
                                {number, static_cast<std::int32_t>(p.id), p.local ? 1 : 0,
                                 p.id == net::ServerPlayer ? 1 : 0}});
  }
  // Numbers whose players were not in the list are freed for reuse.
  for (int n = 1; n <= HighestPlayerNumber; ++n)
    if (!listed[static_cast<std::size_t>(n)]) s.playerIds[static_cast<std::size_t>(n)] = 0;
  FillResultList(entries, true);
}

int CreateNetPlayerNumber(const char* name) {
  if (!SessionOpen() || !name) return 0;
  const std::uint32_t id = State().session->CreatePlayer(name);
  return id ? PlayerNumberOf(id) : 0;
}

void CreateNetPlayer(const char* name) { CreateNetPlayerNumber(name); }

void FreeNetPlayer(int player) {
  if (player < 1 || player > HighestPlayerNumber + 1)
    return static_cast<void>(RaiseError(error::PlayerOutside));
  const std::uint32_t id = PlayerIdOf(player);
  // The server player and players of other programs are left alone; only this program's own
  // players can be destroyed.
  if (!SessionOpen() || id == 0 || id == net::ServerPlayer) return;
  NetState& s = State();
  const std::vector<net::PlayerInfo> players = s.session->Players();
  const bool local = std::any_of(players.begin(), players.end(),
                                 [&](const net::PlayerInfo& p) { return p.id == id && p.local; });
  if (!local) return;
  s.session->DestroyPlayer(id);
  // The number is freed at once rather than on the next ListNetPlayers.
  s.playerIds[static_cast<std::size_t>(player)] = 0;
}

int NetGameExists() { return State().sessionState > 0 ? 1 : 0; }

int NetGameLost() {
  Drain();
  // Read and cleared together, so each loss is reported once.
  return std::exchange(State().gameLost, false) ? 1 : 0;
}

int NetPlayerCreated() {
  Drain();
  const std::uint32_t id = std::exchange(State().createdPlayer, 0u);
  // The player's number, given on first sight if it had none yet.
  return id ? PlayerNumberOf(id) : 0;
}

int NetPlayerDestroyed() {
  Drain();
  const std::uint32_t id = std::exchange(State().destroyedPlayer, 0u);
  return id ? PlayerNumberOf(id) : 0;
}

int NetGameNowHosting() {
  Drain();
  return std::exchange(State().nowHosting, false) ? 1 : 0;
}

}  // namespace vanta
