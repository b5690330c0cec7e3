// What both sides of the network benchmark share: the exchange, the figures it yields, and the
// limits on every wait. A side that stops answering ends its process with a message saying what
// it waited for; no wait is without a limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vanta::bench::net {

using Clock = std::chrono::steady_clock;

inline constexpr int RoundTrips = 10000;
inline constexpr int Blocks = 500;
inline constexpr int BlockBytes = 100000;
// The server answers with its count of blocks every BlocksPerCount; the client sends at most
// BlocksInFlight ahead of the last count, as a program streaming data would, so that neither
// side's queues grow with the whole transfer.
inline constexpr int BlocksPerCount = 10;
inline constexpr int BlocksInFlight = 20;
inline constexpr std::uint32_t Loopback = 0x0100007F;  // 127.0.0.1, network byte order

inline constexpr auto JoinLimit = std::chrono::seconds(10);
inline constexpr auto AnswerLimit = std::chrono::seconds(5);   // one round trip
inline constexpr auto BlocksLimit = std::chrono::seconds(60);  // every block and the answer
inline constexpr auto LeaveLimit = std::chrono::seconds(5);    // a goodbye acknowledged
inline constexpr auto ServerLifetime = std::chrono::seconds(150);

struct Figures {
  double medianUs = 0, p99Us = 0, megabytesPerSecond = 0;
};

class Deadline {
 public:
  explicit Deadline(Clock::duration limit) : end_(Clock::now() + limit) {}
  bool Passed() const { return Clock::now() >= end_; }

 private:
  Clock::time_point end_;
};

// Says "net bench: <what>" on standard error and ends the process with status 1.
[[noreturn]] void Fail(const std::string& what);

double Microseconds(Clock::duration d);
Figures Summarise(std::vector<double> roundTripsUs, Clock::duration blockTime);

// Sends the blocks (`send` one at a time), waiting for the server's counts (`nextCount`) so as
// to stay within BlocksInFlight; the time until the server counted them all.
template <typename Send, typename NextCount>
Clock::duration TimeBlocks(Send send, NextCount nextCount) {
  const auto start = Clock::now();
  int counted = 0;
  for (int sent = 0; sent < Blocks; ++sent) {
    while (sent - counted >= BlocksInFlight) counted = nextCount(counted);
    send();
  }
  while (counted < Blocks) counted = nextCount(counted);
  return Clock::now() - start;
}

// The server's side: after each block, the count to answer with, or 0 for none.
inline int CountToAnswer(int& blocks) {
  const int count = ++blocks;
  if (blocks == Blocks) blocks = 0;
  return count % BlocksPerCount == 0 ? count : 0;
}

// The engine's commands: a host that echoes integers and counts blocks, and a joiner that
// measures. The server ends when the client's player leaves.
void EngineServer(int port);
Figures EngineClient(int port);

// The same exchange on plain ENet: 4-byte reliable packets echoed, 100,000-byte reliable packets
// counted. The server ends when the client disconnects.
void EnetServer(int port);
Figures EnetClient(int port);

}  // namespace vanta::bench::net
