// The other program of the multiplayer tests, driven by its arguments and reporting on standard
// output, one line per thing it saw:
//   net_peer echo ADDRESS NAME       joins the session at ADDRESS ("" to discover one), lists
//                                    the players, and sends every message back to its sender
//                                    as it arrived (guaranteed), until the text "quit" or the
//                                    session is lost
//   net_peer host ADDRESS GAME MODE  hosts a session until the text "quit" arrives
//   net_peer frames ADDRESS GAME MODE  hosts a session, then only runs frames (Sync): no command
//                                    of the session is called again
// Every run ends by itself within a minute.
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/dsound/audio_device.h"
#include "tests/multiplayer/block_digest.h"
#include "vanta/vanta.h"

namespace {

using namespace vanta;
using vanta::test::Digest;

constexpr auto Lifetime = std::chrono::seconds(60);

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

char* text = nullptr;  // the last text a command returned

void SayPlayers() {
  ListNetPlayers();
  for (int i = 1; i <= ResultListQuantity(); ++i) {
    text = ResultListText(text, i);
    Say("player " + std::string(text) + " " + std::to_string(ResultListValueA(i)) + " " +
        std::to_string(ResultListValueC(i)) + " " + std::to_string(ResultListValueD(i)));
  }
}

// Reports and answers one message; false for "quit".
bool Answer() {
  const int from = NetMessagePlayerFrom();
  switch (NetMessageType()) {
    case 1:
      Say("integer " + std::to_string(NetMessageInteger()));
      SendNetMessageInteger(from, NetMessageInteger(), 1);
      break;
    case 2: {
      const float value = NetMessageFloat();
      std::uint32_t bits;
      std::memcpy(&bits, &value, 4);
      char hex[16];
      std::snprintf(hex, sizeof hex, "%08x", bits);
      Say(std::string("float ") + hex);
      SendNetMessageFloat(from, value, 1);
      break;
    }
    case 3: {
      text = NetMessageString(text);
      const std::string received = text;
      Say("string " + received);
      if (received == "quit") return false;
      if (received == "players") SayPlayers();
      SendNetMessageString(from, received.c_str(), 1);
      break;
    }
    case 4:
      NetMessageMemoryBlock(1);
      Say("block " + Digest(1));
      SendNetMessageMemoryBlock(from, 1, 1);
      break;
    case 5:
      NetMessageImage(1);
      MakeMemoryBlockFromImage(2, 1);
      Say("image " + Digest(2));
      SendNetMessageImage(from, 1, 1);
      break;
    case 6:
      NetMessageBitmap(1);
      MakeMemoryBlockFromBitmap(2, 1);
      Say("bitmap " + Digest(2));
      SendNetMessageBitmap(from, 1, 1);
      break;
    case 7:
      NetMessageSound(1);
      MakeMemoryBlockFromSound(2, 1);
      Say("sound " + Digest(2));
      SendNetMessageSound(from, 1, 1);
      break;
  }
  return true;
}

// Reports messages, players and the session's fate until "quit", a lost session or the end of
// the program's lifetime.
int Serve() {
  const auto end = std::chrono::steady_clock::now() + Lifetime;
  while (std::chrono::steady_clock::now() < end) {
    GetNetMessage();
    if (NetMessageExists() && !Answer()) {
      FreeNetGame();
      Say("bye");
      return 0;
    }
    if (const int created = NetPlayerCreated()) Say("created " + std::to_string(created));
    if (const int destroyed = NetPlayerDestroyed()) Say("destroyed " + std::to_string(destroyed));
    if (NetGameNowHosting()) Say("now hosting");
    if (NetGameLost()) {
      Say("lost");
      return 0;
    }
    if (!NetMessageExists()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Say("timed out");
  return 3;
}

// A game that draws frames and never asks for messages: its session is serviced by the frames
// alone.
int RunFrames() {
  SetSyncRate(60);
  const auto end = std::chrono::steady_clock::now() + Lifetime;
  while (std::chrono::steady_clock::now() < end) Sync();
  Say("timed out");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string role = argv[1];
  std::int32_t slot = 0;
  WireModules();
  SetErrorSlot(&slot);
  dsound::UseLoopbackDevice(true);  // sounds exist with no sound card
  if (OpenEngine(0, 64, 64, 32, nullptr, "peer") != 0) return 2;
  SetNetConnection(1, argv[2]);
  if (role == "echo") {
    ListNetSessions();
    for (int i = 1; i <= ResultListQuantity(); ++i) {
      text = ResultListText(text, i);
      Say("session " + std::string(text));
    }
    JoinNetGame(1, argv[3]);
  } else if ((role == "host" || role == "frames") && argc >= 5) {
    CreateNetGame(argv[3], "hoster", 8, std::atoi(argv[4]));
  }
  if (!NetGameExists()) {
    Say("no session");
    return 2;
  }
  Say("in session");
  SayPlayers();
  return role == "frames" ? RunFrames() : Serve();
}
