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

// The engine's commands: a host that echoes integers and answers every Blocks-th block, and a
// joiner that measures. The server ends when the client's player leaves.
void EngineServer(int port);
Figures EngineClient(int port);

// The same exchange on plain ENet: 4-byte reliable packets echoed, 100,000-byte reliable packets
// counted. The server ends when the client disconnects.
void EnetServer(int port);
Figures EnetClient(int port);

}  // namespace vanta::bench::net
