// FtpConnect, FtpDisconnect and the state queries. Dial-up lines do not exist here, so the
// window flag and the hang-up flag have nothing to act on.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/memory_service.h"
#include "engine/ftp/ftp_state.h"
#include "vanta/ftp.h"

namespace vanta {

namespace {

using ftp::State;

constexpr int ConnectWarning = 8301;
constexpr int DefaultPort = 21;

struct Endpoint {
  std::string host;
  int port = DefaultPort;
};

// "host", "host:port", "[v6 address]" or "[v6 address]:port"; nullopt for a bad port.
std::optional<Endpoint> ParseServer(std::string server) {
  Endpoint endpoint;
  std::string port;
  if (!server.empty() && server.front() == '[') {
    auto close = server.find(']');
    if (close == std::string::npos) return std::nullopt;
    endpoint.host = server.substr(1, close - 1);
    if (close + 1 < server.size()) {
      if (server[close + 1] != ':') return std::nullopt;
      // "[::1]:" leaves the port text empty, so the default 21 is kept.
      port = server.substr(close + 2);
    }
  } else if (auto colon = server.rfind(':'); colon != std::string::npos && server.find(':') == colon) {
    endpoint.host = server.substr(0, colon);
    port = server.substr(colon + 1);
  } else {
    endpoint.host = server;
  }
  // ":21" and "[]" fail here with an empty host.
  if (endpoint.host.empty()) return std::nullopt;
  if (!port.empty()) {
    // At most five digits keeps stoi from overflowing; the range check then rejects "0" and
    // "70000".
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return std::nullopt;
    endpoint.port = std::stoi(port);
    if (endpoint.port < 1 || endpoint.port > 65535) return std::nullopt;
  }
  return endpoint;
}

bool LogOn(const Endpoint& endpoint, const std::string& user, const char* password) {
  ftp::ControlConnection& control = State().control;
  if (!control.Open(endpoint.host, endpoint.port).Completed()) return false;
  ftp::Reply reply = control.Command("USER " + user);
  if (reply.code == 331) {
    std::string command = "PASS ";
    command += password;
    reply = control.Command(command);
    std::fill(command.begin(), command.end(), '\0');
  }
  return reply.code == 230 || reply.code == 202 ? control.Command("TYPE I").Completed()
                                                 : false;
}

// Frees the caller's previous text before allocating, so callers pass back the pointer they got
// last; null when allocation fails.
char* ReturnText(char* previous, const std::string& text) {
  core::Free(previous);
  char* block = core::Allocate<char>(text.size() + 1);
  if (block) std::copy(text.c_str(), text.c_str() + text.size() + 1, block);
  return block;
}

// The folder in a "257 "/path" ..." reply, where a doubled quote stands for one quote.
std::string QuotedFolder(const std::string& reply) {
  // For `257 "/a""b" is current` the result is `/a"b`; with no closing quote the rest of the reply
  // is taken, and with no quote at all it is empty.
  std::string folder;
  auto open = reply.find('"');
  if (open == std::string::npos) return folder;
  for (std::size_t i = open + 1; i < reply.size(); ++i) {
    if (reply[i] != '"') folder += reply[i];
    else if (i + 1 < reply.size() && reply[i + 1] == '"') folder += reply[++i];
    else break;
  }
  return folder;
}

}  // namespace

// Server and user are stored even when the call returns 0 because a connection is already open. A
// null password, one holding CR or LF, a bad server or a rejected logon records ConnectWarning and
// closes the control connection.
int FtpConnect(const char* server, const char* user, const char* password, int /*windowFlag*/) {
  ftp::FtpState& s = State();
  s.server = server ? server : "";
  s.user = user ? user : "";
  if (s.control.IsOpen()) return 0;
  auto endpoint = ParseServer(s.server);
  bool sendable = ftp::IsSendableName(user) && password && !std::strpbrk(password, "\r\n");
  if (endpoint && sendable && LogOn(*endpoint, s.user, password)) {
    s.connected = true;
    return 1;
  }
  ftp::RecordFailure(ConnectWarning);
  s.control.Close();
  return 0;
}

int FtpDisconnect(int /*hangUp*/) {
  ftp::Disconnect();
  return 1;
}

int FtpGetStatus() { return State().connected ? 1 : 0; }

// Reading clears the flag, so each failure is reported once.
int FtpGetFailureState() {
  bool failed = State().failed;
  State().failed = false;
  return failed ? 1 : 0;
}

char* FtpGetError(char* previous) { return ReturnText(previous, State().response.text); }

char* FtpGetFileName(char* previous) { return ReturnText(previous, State().entryName); }

char* FtpGetDir(char* previous) {
  ftp::FtpState& s = State();
  if (!s.control.IsOpen()) return ReturnText(previous, "");
  ftp::Reply reply = s.control.Command("PWD");
  return ReturnText(previous, reply.code == 257 ? QuotedFolder(reply.text) : "");
}

int FtpGetFileType() { return State().entryType; }

// A size beyond 32 bits is reported as 0 rather than cut short.
std::uint32_t FtpGetFileSize() {
  std::uint64_t size = State().entrySize;
  return size > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(size);
}

int FtpGetProgress() { return State().progress; }

}  // namespace vanta
