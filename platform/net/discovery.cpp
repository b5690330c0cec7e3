// Discovery queries and answers over plain UDP.
#include "platform/net/discovery.h"

#include <chrono>
#include <random>

namespace vanta::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t DatagramRoom = 2048;
constexpr int QueryRepeats = 3;  // datagrams get lost; a host answers each copy

std::uint32_t NewNonce() {
  static std::mt19937 generator{std::random_device{}()};
  return static_cast<std::uint32_t>(generator());
}

}  // namespace

std::vector<FoundSession> FindSessions(const Endpoint& target, bool broadcast, int waitMs) {
  std::vector<FoundSession> found;
  UdpSocket socket;
  if (!socket.Open(Endpoint{}, broadcast)) return found;
  const std::uint32_t nonce = NewNonce();
  const std::vector<std::uint8_t> query =
      protocol::Encode(protocol::Query{protocol::ApplicationId, nonce});
  const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  const auto repeatEvery = std::chrono::milliseconds(waitMs / QueryRepeats + 1);
  auto nextQuery = Clock::now();
  std::uint8_t buffer[DatagramRoom];
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    if (now >= nextQuery) {
      socket.SendTo(target, query);
      nextQuery = now + repeatEvery;
    }
    const auto wait = std::min(end, nextQuery) - now;
    Endpoint from;
    const long got = socket.ReceiveFrom(
        buffer, sizeof buffer, from,
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1);
    if (got <= 0) continue;
    std::optional<protocol::Answer> answer =
        protocol::DecodeAnswer(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)));
    if (!answer || answer->application != protocol::ApplicationId || answer->nonce != nonce)
      continue;
    bool known = false;
    for (const FoundSession& session : found) known |= session.answer.instance == answer->instance;
    if (known) continue;
    found.push_back(FoundSession{*answer, Endpoint{from.host, answer->port}});
    if (!broadcast) break;
  }
  return found;
}

std::optional<std::vector<std::uint8_t>> AnswerQuery(std::span<const std::uint8_t> datagram,
                                                     protocol::Answer answer) {
  const std::optional<protocol::Query> query = protocol::DecodeQuery(datagram);
  if (!query || query->application != protocol::ApplicationId) return std::nullopt;
  answer.nonce = query->nonce;
  return protocol::Encode(answer);
}

void DiscoveryResponder::Serve(const protocol::Answer& answer) {
  // A bounded number per call, so a flood of datagrams cannot hold the program here.
  constexpr int MaxPerCall = 64;
  std::uint8_t buffer[DatagramRoom];
  for (int i = 0; i < MaxPerCall && socket_.IsOpen(); ++i) {
    Endpoint from;
    const long got = socket_.ReceiveFrom(buffer, sizeof buffer, from, 0);
    if (got < 0) return;
    if (auto reply = AnswerQuery(std::span<const std::uint8_t>(buffer, std::size_t(got)), answer))
      socket_.SendTo(from, *reply);
  }
}

}  // namespace vanta::net
