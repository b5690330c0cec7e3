// The test program hosts or joins sessions through the public commands, on free ports of
// 127.0.0.1, with the other programs (net_peer) started beside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/memory_service.h"
#include "engine/multiplayer/net_state.h"
#include "platform/dsound/audio_device.h"
#include "tests/core/open_engine_test.h"
#include "tests/multiplayer/block_digest.h"
#include "tests/multiplayer/peer_process.h"
#include "vanta/vanta.h"

namespace vanta::test {

class SessionTest : public OpenEngineTest {
 protected:
  int port = FreeUdpPort();
  int discoveryPort = FreeUdpPort();
  std::string address = "127.0.0.1:" + std::to_string(port);

  void SetUp() override {
    setenv("VANTA_NET_DISCOVERY_PORT", std::to_string(discoveryPort).c_str(), 1);
    dsound::UseLoopbackDevice(true);  // sounds exist with no sound card
    OpenEngineTest::SetUp();
  }
  void TearDown() override {
    FreeNetGame();
    OpenEngineTest::TearDown();
    dsound::UseLoopbackDevice(false);
    unsetenv("VANTA_NET_DISCOVERY_PORT");
  }

  void Host(int mode) {
    SetNetConnection(1, address.c_str());
    CreateNetGame("arena", "hoster", 8, mode);
    ASSERT_EQ(NetGameExists(), 1);
  }

  std::unique_ptr<PeerProcess> Peer(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env = environment;
    env.push_back("VANTA_NET_DISCOVERY_PORT=" + std::to_string(discoveryPort));
    return std::make_unique<PeerProcess>(VANTA_NET_PEER, arguments, env);
  }

  // Services this program's session while a peer is waited for, keeping what arrives queued.
  static void Service() { multiplayer::Drain(); }

  // The number of the next player that leaves; 0 after timeoutMs.
  static int NextDestroyed(int timeoutMs = 6000) {
    for (int waited = 0; waited < timeoutMs; ++waited) {
      if (const int number = NetPlayerDestroyed()) return number;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  }

  // Takes messages until one arrives; false after timeoutMs.
  static bool NextMessage(int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; ++waited) {
      GetNetMessage();
      if (NetMessageExists()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // The number of the next player that appears; 0 after timeoutMs.
  static int NextCreated(int timeoutMs = 5000) {
    for (int waited = 0; waited < timeoutMs; ++waited) {
      if (const int number = NetPlayerCreated()) return number;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  }

  // A block of `size` bytes of a pattern that shows misplaced or lost bytes.
  static void PatternBlock(int block, std::int32_t size, std::uint32_t seed) {
    MakeMemoryBlock(block, size);
    auto* bytes = reinterpret_cast<unsigned char*>(MemoryBlockPointer(block));
    for (std::int32_t i = 0; i < size; ++i) {
      seed = seed * 1664525u + 1013904223u;
      bytes[i] = static_cast<unsigned char>(seed >> 24);
    }
  }

  // Player entries of the result list as "name number own server".
  static std::vector<std::string> ListedPlayers() {
    ListNetPlayers();
    std::vector<std::string> players;
    char* text = nullptr;
    for (int i = 1; i <= ResultListQuantity(); ++i) {
      text = ResultListText(text, i);
      players.push_back(std::string(text) + " " + std::to_string(ResultListValueA(i)) + " " +
                        std::to_string(ResultListValueC(i)) + " " +
                        std::to_string(ResultListValueD(i)));
    }
    core::Free(text);
    return players;
  }
};

}  // namespace vanta::test
