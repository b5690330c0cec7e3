// The exchange through the engine's multiplayer commands, polled as a game loop polls.
#include <string>

#include "bench/net/exchange.h"
#include "vanta/vanta.h"

namespace vanta::bench::net {

namespace {

constexpr auto LeaveCheckEvery = std::chrono::milliseconds(50);

void OpenModules() {
  // Static, so the address handed to SetErrorSlot outlives this call.
  static std::int32_t slot = 0;
  WireModules();
  SetErrorSlot(&slot);
}

std::string AddressOf(int port) { return "127.0.0.1:" + std::to_string(port); }

// Polls until an integer arrives. `awaited` and `index` name what was awaited should it not come.
int NextInteger(const Deadline& deadline, const char* awaited, int index) {
  // Polls without sleeping; the only ways out are a returned integer or Fail, which ends the
  // process, so the deadline bounds the wait.
  for (;;) {
    GetNetMessage();
    // Messages of any other type are consumed and dropped here.
    if (NetMessageExists() && NetMessageType() == 1) return NetMessageInteger();
    if (!NetGameExists())
      Fail(std::string("engine client: the session ended while awaiting ") + awaited + " " +
           std::to_string(index));
    if (deadline.Passed())
      Fail(std::string("engine client: ") + awaited + " " + std::to_string(index) +
           " did not come in time");
  }
}

// Scans the list from index 1 and returns the first entry whose D value is 1; 0 means no such
// entry, which EngineClient treats as failure.
int ServerPlayer() {
  ListNetPlayers();
  for (int i = 1; i <= ResultListQuantity(); ++i)
    if (ResultListValueD(i) == 1) return ResultListValueA(i);
  return 0;
}

}  // namespace

void EngineServer(int port) {
  OpenModules();
  const std::string address = AddressOf(port);
  SetNetConnection(1, address.c_str());
  CreateNetGame("bench", "server", 2, 0);
  if (!NetGameExists()) Fail("engine server: cannot host at " + address);
  const Deadline lifetime(ServerLifetime);
  auto nextLeaveCheck = Clock::now();
  int blocks = 0;
  for (;;) {
    GetNetMessage();
    if (!NetMessageExists()) {
      // The client's player leaving ends the server; looked for now and then, not every poll.
      const auto now = Clock::now();
      // Before the next check time, poll again at once without querying player state.
      if (now < nextLeaveCheck) continue;
      if (NetPlayerDestroyed()) break;
      // Tested only after the departure check, so a client that left in the last interval still
      // ends the server normally.
      if (lifetime.Passed()) Fail("engine server: the client did not leave in time");
      nextLeaveCheck = now + LeaveCheckEvery;
      continue;
    }
    const int from = NetMessagePlayerFrom();
    if (NetMessageType() == 1) {
      // Echoes the value to its sender, so the client can match it to its round-trip index.
      SendNetMessageInteger(from, NetMessageInteger(), 1);
    } else if (NetMessageType() == 4) {
      // CountToAnswer yields a count only after every BlocksPerCount blocks, for example 10, 20
      // and so on up to 500, then restarts from zero.
      if (const int count = CountToAnswer(blocks)) SendNetMessageInteger(from, count, 1);
    }
  }
  FreeNetGame();
}

Figures EngineClient(int port) {
  OpenModules();
  const std::string address = AddressOf(port);
  const Deadline joining(JoinLimit);
  // Rejoins on every pass until the session exists, since the server process may not be hosting
  // yet.
  while (!NetGameExists()) {
    if (joining.Passed()) Fail("engine client: could not join the session at " + address);
    SetNetConnection(1, address.c_str());
    JoinNetGame(1, "client");
  }
  const int server = ServerPlayer();
  if (server == 0) Fail("engine client: the session lists no server player");

  std::vector<double> roundTrips;
  roundTrips.reserve(RoundTrips);
  for (int i = 0; i < RoundTrips; ++i) {
    const Deadline answer(AnswerLimit);
    const auto start = Clock::now();
    SendNetMessageInteger(server, i, 1);
    // Any other integer, such as a late echo, is discarded, and the wait continues until i returns
    // or the deadline passes.
    while (NextInteger(answer, "the answer to round trip", i) != i) {}
    roundTrips.push_back(Microseconds(Clock::now() - start));
  }

  // One buffer, made once and sent for every block.
  MakeMemoryBlock(1, BlockBytes);
  const Deadline allBlocks(BlocksLimit);
  const auto blockTime = TimeBlocks([&] { SendNetMessageMemoryBlock(server, 1, 1); },
                                    [&](int counted) {
                                      // Each count arrives BlocksPerCount after the last, so
                                      // counted + BlocksPerCount names the awaited one; the
                                      // returned value becomes the new count.
                                      return NextInteger(allBlocks, "the count after block",
                                                         counted + BlocksPerCount);
                                    });
  FreeNetGame();  // the server sees the client's player leave
  return Summarise(roundTrips, blockTime);
}

}  // namespace vanta::bench::net
