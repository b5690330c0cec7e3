// The same exchange on plain ENet, polled the same way.
#include <enet/enet.h>

#include <cstring>
#include <string>

#include "bench/net/exchange.h"

namespace vanta::bench::net {

namespace {

constexpr std::size_t Channels = 2;
constexpr enet_uint32 ConnectWaitMs = 200;

void Send(ENetPeer* peer, const void* data, std::size_t size) {
  enet_peer_send(peer, 0, enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(peer->host);
}

ENetHost* MakeHost(const ENetAddress* address, std::size_t peers, const char* side) {
  if (enet_initialize() != 0) Fail(std::string(side) + ": ENet does not start");
  ENetHost* host = enet_host_create(address, peers, Channels, 0, 0);
  if (!host) Fail(std::string(side) + ": cannot make an ENet host");
  return host;
}

// Polls until an integer arrives. `awaited` and `index` name what was awaited should it not come.
std::int32_t NextInteger(ENetHost* host, const Deadline& deadline, const char* awaited, int index) {
  for (;;) {
    ENetEvent event;
    if (enet_host_service(host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_DISCONNECT)
        Fail(std::string("plain ENet client: disconnected while awaiting ") + awaited + " " +
             std::to_string(index));
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      std::int32_t value = -1;
      if (event.packet->dataLength == 4) std::memcpy(&value, event.packet->data, 4);
      enet_packet_destroy(event.packet);
      return value;
    }
    if (deadline.Passed())
      Fail(std::string("plain ENet client: ") + awaited + " " + std::to_string(index) +
           " did not come in time");
  }
}

ENetPeer* Connect(ENetHost* host, int port) {
  const ENetAddress address{Loopback, static_cast<enet_uint16>(port)};
  const Deadline connecting(JoinLimit);
  while (!connecting.Passed()) {
    ENetPeer* peer = enet_host_connect(host, &address, Channels, 0);
    if (!peer) break;
    ENetEvent event;
    if (enet_host_service(host, &event, ConnectWaitMs) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
      return peer;
    enet_peer_reset(peer);
  }
  Fail("plain ENet client: could not connect to 127.0.0.1:" + std::to_string(port));
}

// Leaves once everything queued was sent, and waits for the server to acknowledge it.
void Leave(ENetHost* host, ENetPeer* peer) {
  enet_peer_disconnect_later(peer, 0);
  const Deadline leaving(LeaveLimit);
  for (;;) {
    ENetEvent event;
    if (enet_host_service(host, &event, 1) > 0) {
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) break;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
    if (leaving.Passed()) Fail("plain ENet client: the server did not acknowledge leaving");
  }
  enet_host_destroy(host);
}

}  // namespace

void EnetServer(int port) {
  const ENetAddress address{Loopback, static_cast<enet_uint16>(port)};
  ENetHost* host = MakeHost(&address, 4, "plain ENet server");
  const Deadline lifetime(ServerLifetime);
  int blocks = 0;
  for (;;) {
    ENetEvent event;
    if (enet_host_service(host, &event, 0) <= 0) {
      if (lifetime.Passed()) Fail("plain ENet server: the client did not leave in time");
      continue;
    }
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) break;
    if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    if (event.packet->dataLength == 4) {
      Send(event.peer, event.packet->data, 4);
    } else if (const std::int32_t count = CountToAnswer(blocks)) {
      Send(event.peer, &count, 4);
    }
    enet_packet_destroy(event.packet);
  }
  enet_host_destroy(host);
}

Figures EnetClient(int port) {
  ENetHost* host = MakeHost(nullptr, 1, "plain ENet client");
  ENetPeer* peer = Connect(host, port);

  std::vector<double> roundTrips;
  roundTrips.reserve(RoundTrips);
  for (std::int32_t i = 0; i < RoundTrips; ++i) {
    const Deadline answer(AnswerLimit);
    const auto start = Clock::now();
    Send(peer, &i, 4);
    while (NextInteger(host, answer, "the answer to round trip", i) != i) {}
    roundTrips.push_back(Microseconds(Clock::now() - start));
  }

  const std::vector<std::uint8_t> block(BlockBytes);
  const Deadline allBlocks(BlocksLimit);
  const auto blockTime = TimeBlocks([&] { Send(peer, block.data(), block.size()); },
                                    [&](int counted) {
                                      return NextInteger(host, allBlocks, "the count after block",
                                                         counted + BlocksPerCount);
                                    });
  Leave(host, peer);
  return Summarise(roundTrips, blockTime);
}

}  // namespace vanta::bench::net
