// The multiplayer module's one state: the selected connection, the sessions found, the open
// session, the player numbers, the messages received and not yet taken, the current message and
// the system flags; and the helpers every command shares.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/multiplayer/message_record.h"
#include "platform/net/endpoint.h"
#include "platform/net/session.h"

namespace vanta::multiplayer {

inline constexpr int HighestPlayerNumber = 255;

struct IncomingMessage {
  std::uint32_t from = 0, to = 0;
  MessageType type{};
  std::vector<std::uint8_t> record;  // checked by CheckRecord
  const std::uint8_t* Payload() const { return record.data() + RecordHeaderBytes; }
  std::size_t PayloadSize() const { return record.size() - RecordHeaderBytes; }
};

struct NetState {
  bool objectMade = false;  // settings read; made on first use, forgotten by FreeNetGame
  net::NetSettings settings;
  int connection = 0;  // 1 once selected
  bool addressGiven = false;
  net::Endpoint address;
  std::vector<net::FoundSession> sessions;
  std::unique_ptr<net::Session> session;
  int sessionState = 0;  // 0 none, 1 hosting, 2 joined
  std::array<std::uint32_t, HighestPlayerNumber + 1> playerIds{};  // by number; 0 free
  std::deque<IncomingMessage> incoming;
  std::uint64_t incomingBytes = 0;
  IncomingMessage current;
  bool present = false;
  bool gameLost = false, nowHosting = false;
  std::uint32_t createdPlayer = 0, destroyedPlayer = 0;
  int diagnostic = 0;  // the last failed step, for a debugger's eyes
};

NetState& State();

// Makes the session object when there is none (reading the settings); true when it existed.
bool MakeObject();
// Selects connection 1 with an empty address when none was selected.
void SelectDefaultConnection();
void FindSessions();
// The player number of an identifier, given the lowest free number on first sight; -1 when all
// are taken, 0 for identifier 0 (all players).
int PlayerNumberOf(std::uint32_t id);
std::uint32_t PlayerIdOf(int number);  // 0 when the number maps to no player
void FreePlayerNumbers();
// Moves what the session received into the module: messages into the queue, system events into
// the flags, stopping after the first system event.
void Drain();
void Forget();  // closes the session and returns every value to its start

}  // namespace vanta::multiplayer
