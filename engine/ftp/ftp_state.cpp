// The module state and the helpers shared by the FTP commands.
#include "engine/ftp/ftp_state.h"

#include <cstring>

#include "engine/ftp/download.h"
#include "vanta/core.h"

namespace vanta::ftp {

FtpState& State() {
  static auto& state = *new FtpState;
  return state;
}

void RecordFailure(int warning) {
  FtpState& s = State();
  if (!s.failed) {
    s.response = s.control.LastReply();
    s.failed = true;
    s.entryType = -1;
  }
  WarnError(warning);
}

void RestoreFolder() {
  FtpState& s = State();
  if (!s.control.Command("CWD .").Completed()) Disconnect();
}

void Disconnect() {
  FtpState& s = State();
  AbandonDownload();
  if (s.control.IsOpen()) s.control.Command("QUIT");
  s.control.Close();
  std::string server = std::move(s.server), user = std::move(s.user);
  s = FtpState{};
  s.server = std::move(server);
  s.user = std::move(user);
}

bool IsSendableName(const char* name) {
  if (!name || !*name) return false;
  std::size_t length = std::strlen(name);
  return length <= MaxNameBytes && std::strpbrk(name, "\r\n") == nullptr;
}

}  // namespace vanta::ftp
