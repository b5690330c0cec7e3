// Multiplayer messages against plain ENet, two processes on 127.0.0.1 in the same run:
//   round trip of a guaranteed integer message (median and 99th percentile of 10,000), and
//   throughput of guaranteed 100,000-byte memory blocks (500 of them, one acknowledgement).
// The peer measured beside the engine is a plain ENet program doing the same exchange: 4-byte
// reliable packets echoed back, and 100,000-byte reliable packets. Each side runs twice,
// alternating, each time in fresh processes; every figure and the ratios are printed.
// Goal: round trip at most 1.2 times plain ENet's, throughput at least 0.8 of it.
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vanta/vanta.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RoundTrips = 10000;
constexpr int Blocks = 500;
constexpr int BlockBytes = 100000;
constexpr std::uint32_t Loopback = 0x0100007F;

struct Figures {
  double medianUs = 0, p99Us = 0, megabytesPerSecond = 0;
};

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

Figures Summarise(std::vector<double> roundTrips, Clock::duration blockTime) {
  std::sort(roundTrips.begin(), roundTrips.end());
  Figures f;
  f.medianUs = roundTrips[roundTrips.size() / 2];
  f.p99Us = roundTrips[roundTrips.size() * 99 / 100];
  f.megabytesPerSecond = double(Blocks) * BlockBytes / Microseconds(blockTime);
  return f;
}

int FreePort() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = Loopback;
  socklen_t length = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
  close(s);
  return ntohs(a.sin_port);
}

// ---- the engine ------------------------------------------------------------------------------

void EngineServer(const std::string& address) {
  std::int32_t slot = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&slot);
  vanta::SetNetConnection(1, address.c_str());
  vanta::CreateNetGame("bench", "server", 2, 0);
  int blocks = 0;
  for (;;) {
    vanta::GetNetMessage();
    if (!vanta::NetMessageExists()) continue;
    const int from = vanta::NetMessagePlayerFrom();
    if (vanta::NetMessageType() == 1) {
      const int value = vanta::NetMessageInteger();
      if (value < 0) break;
      vanta::SendNetMessageInteger(from, value, 1);
    } else if (vanta::NetMessageType() == 4 && ++blocks == Blocks) {
      vanta::SendNetMessageInteger(from, Blocks, 1);
      blocks = 0;
    }
  }
  vanta::FreeNetGame();
}

// Takes messages until an integer arrives, busy as a game loop that polls.
int EngineNextInteger() {
  for (;;) {
    vanta::GetNetMessage();
    if (vanta::NetMessageExists() && vanta::NetMessageType() == 1) return vanta::NetMessageInteger();
  }
}

Figures EngineClient(const std::string& address) {
  std::int32_t slot = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&slot);
  for (int attempt = 0; attempt < 50 && !vanta::NetGameExists(); ++attempt) {
    vanta::SetNetConnection(1, address.c_str());
    vanta::JoinNetGame(1, "client");
  }
  vanta::ListNetPlayers();
  int server = 0;
  for (int i = 1; i <= vanta::ResultListQuantity(); ++i)
    if (vanta::ResultListValueD(i) == 1) server = vanta::ResultListValueA(i);
  std::vector<double> roundTrips;
  for (int i = 0; i < RoundTrips; ++i) {
    const auto start = Clock::now();
    vanta::SendNetMessageInteger(server, i, 1);
    while (EngineNextInteger() != i) {}
    roundTrips.push_back(Microseconds(Clock::now() - start));
  }
  vanta::MakeMemoryBlock(1, BlockBytes);
  const auto start = Clock::now();
  for (int i = 0; i < Blocks; ++i) vanta::SendNetMessageMemoryBlock(server, 1, 1);
  while (EngineNextInteger() != Blocks) {}
  const auto blockTime = Clock::now() - start;
  vanta::SendNetMessageInteger(server, -1, 1);
  vanta::FreeNetGame();
  return Summarise(roundTrips, blockTime);
}

// ---- plain ENet --------------------------------------------------------------------------------

void Send(ENetPeer* peer, const void* data, std::size_t size) {
  enet_peer_send(peer, 0, enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(peer->host);
}

void EnetServer(int port) {
  enet_initialize();
  ENetAddress address{Loopback, static_cast<enet_uint16>(port)};
  ENetHost* host = enet_host_create(&address, 4, 2, 0, 0);
  int blocks = 0;
  bool running = true;
  while (running) {
    ENetEvent event;
    if (enet_host_service(host, &event, 0) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    if (event.packet->dataLength == 4) {
      std::int32_t value;
      std::memcpy(&value, event.packet->data, 4);
      if (value < 0) running = false;
      else Send(event.peer, &value, 4);
    } else if (++blocks == Blocks) {
      const std::int32_t ack = Blocks;
      Send(event.peer, &ack, 4);
      blocks = 0;
    }
    enet_packet_destroy(event.packet);
  }
  enet_host_flush(host);
  enet_host_destroy(host);
}

std::int32_t EnetNextInteger(ENetHost* host) {
  for (;;) {
    ENetEvent event;
    if (enet_host_service(host, &event, 0) <= 0 || event.type != ENET_EVENT_TYPE_RECEIVE) continue;
    std::int32_t value = -1;
    if (event.packet->dataLength == 4) std::memcpy(&value, event.packet->data, 4);
    enet_packet_destroy(event.packet);
    return value;
  }
}

Figures EnetClient(int port) {
  enet_initialize();
  ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetAddress address{Loopback, static_cast<enet_uint16>(port)};
  ENetPeer* peer = nullptr;
  ENetEvent event;
  for (int attempt = 0; attempt < 50; ++attempt) {
    peer = enet_host_connect(host, &address, 2, 0);
    if (enet_host_service(host, &event, 200) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) break;
    enet_peer_reset(peer);
    peer = nullptr;
  }
  std::vector<double> roundTrips;
  for (std::int32_t i = 0; i < RoundTrips; ++i) {
    const auto start = Clock::now();
    Send(peer, &i, 4);
    while (EnetNextInteger(host) != i) {}
    roundTrips.push_back(Microseconds(Clock::now() - start));
  }
  const std::vector<std::uint8_t> block(BlockBytes);
  const auto start = Clock::now();
  for (int i = 0; i < Blocks; ++i) Send(peer, block.data(), block.size());
  while (EnetNextInteger(host) != Blocks) {}
  const auto blockTime = Clock::now() - start;
  const std::int32_t stop = -1;
  Send(peer, &stop, 4);
  enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(host);
  return Summarise(roundTrips, blockTime);
}

// Runs the server in a child process and the client here, then waits for the child.
template <typename Server, typename Client>
Figures Measure(Server server, Client client) {
  const pid_t child = fork();
  if (child == 0) {
    server();
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const Figures figures = client();
  waitpid(child, nullptr, 0);
  return figures;
}

// Each side in fresh processes: the measuring client forks too, so neither inherits the other's
// state.
template <typename Server, typename Client>
Figures MeasureFresh(Server server, Client client) {
  int results[2];
  if (pipe(results) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const Figures figures = Measure(server, client);
    [[maybe_unused]] const auto written = write(results[1], &figures, sizeof figures);
    _exit(0);
  }
  Figures figures;
  [[maybe_unused]] const auto got = read(results[0], &figures, sizeof figures);
  waitpid(child, nullptr, 0);
  close(results[0]);
  close(results[1]);
  return figures;
}

void Print(const char* name, const Figures& f) {
  std::printf("%-12s round trip median %8.1f us   p99 %8.1f us   blocks %8.1f MB/s\n", name,
              f.medianUs, f.p99Us, f.megabytesPerSecond);
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<Figures> engine, plain;
  for (int round = 0; round < 2; ++round) {
    const int enetPort = FreePort();
    plain.push_back(MeasureFresh([&] { EnetServer(enetPort); }, [&] { return EnetClient(enetPort); }));
    Print("plain ENet", plain.back());
    const std::string address = "127.0.0.1:" + std::to_string(FreePort());
    engine.push_back(MeasureFresh([&] { EngineServer(address); }, [&] { return EngineClient(address); }));
    Print("engine", engine.back());
  }
  const auto best = [](const std::vector<Figures>& runs) {
    Figures b = runs[0];
    for (const Figures& f : runs) {
      b.medianUs = std::min(b.medianUs, f.medianUs);
      b.p99Us = std::min(b.p99Us, f.p99Us);
      b.megabytesPerSecond = std::max(b.megabytesPerSecond, f.megabytesPerSecond);
    }
    return b;
  };
  const Figures e = best(engine), p = best(plain);
  std::printf("best of each: round trip median ratio %.2f (goal <= 1.2), p99 ratio %.2f, "
              "throughput ratio %.2f (goal >= 0.8)\n",
              e.medianUs / p.medianUs, e.p99Us / p.p99Us, e.megabytesPerSecond / p.megabytesPerSecond);
  return 0;
}
