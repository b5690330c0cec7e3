// The FTP module's one state: the control connection, the failure record, the listing and the
// step-wise download; and the helpers every command shares.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/ftp/control_connection.h"
#include "engine/ftp/listing_line.h"

namespace vanta::ftp {

inline constexpr std::size_t MaxNameBytes = 259;  // longest file name handled, without the NUL
inline constexpr int StallLimitMs = 10000;

using Clock = std::chrono::steady_clock;

struct Download {
  std::optional<net::TcpStream> data;
  std::FILE* file = nullptr;
  std::string localName, partName;
  std::uint64_t expected = 0;
  bool sizeKnown = false;  // expected came from the server, so a short transfer is detectable
  std::uint64_t received = 0, written = 0, lastWritten = 0;
  Clock::time_point stallClock;
  bool Running() const { return data.has_value(); }
};

struct FtpState {
  ControlConnection control;
  std::string server, user;  // of the last FtpConnect; the password is not kept
  bool connected = false;
  bool failed = false;
  Reply response;  // the reply captured with the first failure since the flag was read
  std::vector<ListingEntry> listing;
  std::size_t nextEntry = 0;
  bool listingOpen = false;
  std::string entryName;
  int entryType = -1;
  std::uint64_t entrySize = 0;
  Download download;
  int progress = -1;
};

FtpState& State();

// Keeps the last reply as the failure's response unless a failure is already recorded, and
// passes the warning number on.
void RecordFailure(int warning);
// Returns to the current remote folder; disconnects when the server does not answer.
void RestoreFolder();
// Closes the connection and everything open on it and returns the state to its initial values.
void Disconnect();
// True for names that fit and cannot change the command they are sent in.
bool IsSendableName(const char* name);

}  // namespace vanta::ftp
