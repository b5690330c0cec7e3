// A hostile program for the multiplayer tests: net_intruder PORT...
// Sends 200 malformed datagrams to every port given (empty, random, truncated, oversized,
// queries of another application, answers, ENet headers with garbage), then talks to the
// session on the first port over ENet: a join of another application, packets from a stranger
// that never joined, and, after a real join, packets that forge senders, break the message
// framing and claim sizes far beyond what they carry. Reports what the host answered, one line
// each; ends within a minute. The waits are generous: the host answers only while its test
// services it, on a machine that may be busy.
#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/net/discovery.h"
#include "platform/net/session_protocol.h"
#include "platform/net/udp_socket.h"

namespace {

using namespace vanta::net;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Loopback = 0x0100007F;  // 127.0.0.1 in network byte order
constexpr int ConnectMilliseconds = 10000;
constexpr int AnswerMilliseconds = 8000;
std::mt19937 random{12345};

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

Bytes RandomBytes(std::size_t size) {
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

Bytes Hostile(int i) {
  protocol::Id otherApplication = protocol::ApplicationId;
  otherApplication[0] ^= 0xFF;
  const Bytes query = protocol::Encode(protocol::Query{protocol::ApplicationId, 7});
  switch (i % 8) {
    case 0:
      return {};
    case 1:
      return RandomBytes(1 + random() % 1400);
    case 2:
      return Bytes(query.begin(), query.begin() + i % static_cast<int>(query.size()));
    case 3:
      return protocol::Encode(protocol::Query{otherApplication, 7});
    case 4:
      return protocol::Encode(protocol::Answer{protocol::ApplicationId, 7, {}, 1, 1, 2, 0, "x"});
    case 5: {  // ENet's header for peer 0 followed by random commands
      Bytes bytes = RandomBytes(4 + random() % 200);
      bytes[0] = bytes[1] = 0;
      return bytes;
    }
    case 6:
      return RandomBytes(65000);
    default: {  // an answer whose name claims 65,535 bytes that are not there
      Bytes bytes = protocol::Encode(protocol::Answer{protocol::ApplicationId, 7, {}, 1, 1, 2, 0, ""});
      bytes[bytes.size() - 2] = bytes[bytes.size() - 1] = 0xFF;
      return bytes;
    }
  }
}

struct Connection {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  ~Connection() {
    if (host) enet_host_destroy(host);
  }
};

// Waits up to timeoutMs for the next packet (its bytes) or a disconnect (nullopt).
std::optional<Bytes> Next(Connection& c, int timeoutMs) {
  ENetEvent event;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (enet_host_service(c.host, &event, 10) <= 0) continue;
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) return std::nullopt;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      Bytes bytes(event.packet->data, event.packet->data + event.packet->dataLength);
      enet_packet_destroy(event.packet);
      return bytes;
    }
  }
  return Bytes{};  // nothing within the time
}

bool Connect(Connection& c, std::uint16_t port) {
  c.host = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetAddress address{Loopback, port};
  c.peer = c.host ? enet_host_connect(c.host, &address, 2, 0) : nullptr;
  ENetEvent event;
  return c.peer && enet_host_service(c.host, &event, ConnectMilliseconds) > 0 &&
         event.type == ENET_EVENT_TYPE_CONNECT;
}

void Send(Connection& c, const Bytes& bytes, std::uint8_t channel = 0) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                          channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
  enet_peer_send(c.peer, channel, packet);
  enet_host_flush(c.host);
}

Bytes UserFirst(std::uint32_t from, std::uint32_t to, std::uint32_t total, const Bytes& part) {
  Bytes bytes(protocol::UserFirstHeaderBytes);
  protocol::WriteUserFirstHeader(bytes.data(), from, to, total);
  bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

Bytes UserMore(std::uint32_t from, const Bytes& part) {
  Bytes bytes(protocol::UserMoreHeaderBytes);
  protocol::WriteUserMoreHeader(bytes.data(), from);
  bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

void TalkToSession(std::uint16_t port) {
  protocol::Id otherApplication = protocol::ApplicationId;
  otherApplication[0] ^= 0xFF;
  {
    Connection c;
    if (!Connect(c, port)) return Say("cannot connect");
    Send(c, protocol::Encode(protocol::Join{otherApplication, {}, 0, "alien"}));
    const std::optional<Bytes> answer = Next(c, AnswerMilliseconds);
    const auto refused = answer ? protocol::DecodePacket(*answer) : std::nullopt;
    if (refused && std::holds_alternative<protocol::Refuse>(*refused) &&
        std::get<protocol::Refuse>(*refused).reason == protocol::RefuseReason::WrongApplication)
      Say("refused another application");
  }
  {
    Connection c;
    if (!Connect(c, port)) return Say("cannot connect");
    Send(c, UserFirst(1, 0, 0x80000007u, RandomBytes(100)));
    if (!Next(c, AnswerMilliseconds)) Say("stranger dropped");
  }
  const std::vector<FoundSession> found = FindSessions(Endpoint{Loopback, port}, false, 1000);
  if (found.empty()) return Say("no session found");
  Connection c;
  if (!Connect(c, port)) return Say("cannot connect");
  Send(c, protocol::Encode(protocol::Join{protocol::ApplicationId, found[0].answer.instance, 0,
                                         "intruder"}));
  const std::optional<Bytes> answer = Next(c, AnswerMilliseconds);
  const auto welcome = answer ? protocol::DecodePacket(*answer) : std::nullopt;
  if (!welcome || !std::holds_alternative<protocol::Welcome>(*welcome)) return Say("not admitted");
  const std::uint32_t self = std::get<protocol::Welcome>(*welcome).player;
  Say("admitted");
  // Forged senders, framing broken, sizes claimed beyond what arrived, records of no type, a
  // release of the server player, the host's own packets sent back to it, and garbage.
  Send(c, UserFirst(1, 0, 12, Bytes{4, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4}));
  Send(c, UserMore(self, RandomBytes(64)));
  Send(c, UserFirst(self, 0, 0x80000007u, RandomBytes(1000)));
  Send(c, UserMore(self, RandomBytes(2000)));
  Send(c, UserFirst(self, 0, 20, Bytes{99, 0, 0, 0, 12, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  Send(c, UserFirst(self, 0, 12, Bytes{1, 0, 0, 0, 200, 0, 0, 0, 1, 2, 3, 4}));
  Send(c, UserFirst(self, 0, 12, Bytes{3, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 'd'}));
  Send(c, UserFirst(self, 0, 5000, RandomBytes(100)), 1);
  Send(c, protocol::Encode(protocol::PlayerRelease{1}));
  Send(c, protocol::Encode(std::get<protocol::Welcome>(*welcome)));
  Send(c, protocol::Encode(protocol::MemberLeft{1}));
  for (int i = 0; i < 50; ++i) Send(c, RandomBytes(1 + random() % 300), i % 2);
  for (int i = 0; i < 20; ++i) Next(c, 20);
  Say("intruder leaves");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || enet_initialize() != 0) return 2;
  UdpSocket socket;
  if (!socket.Open(Endpoint{Loopback, 0}, false)) return 2;
  for (int a = 1; a < argc; ++a) {
    const auto port = static_cast<std::uint16_t>(std::atoi(argv[a]));
    for (int i = 0; i < 200; ++i) socket.SendTo(Endpoint{Loopback, port}, Hostile(i));
  }
  Say("datagrams sent");
  TalkToSession(static_cast<std::uint16_t>(std::atoi(argv[1])));
  return 0;
}
