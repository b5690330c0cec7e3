// FtpPutFile, FtpDeleteFile and the download commands (FtpGetFile, FtpProceed, FtpTerminate).
#include <cstring>
#include <string>

#include "engine/core/media_path.h"
#include "engine/ftp/download.h"
#include "engine/ftp/ftp_state.h"
#include "engine/shared/path.h"
#include "vanta/core.h"
#include "vanta/ftp.h"

namespace vanta {

namespace {

using ftp::State;

constexpr int UploadWarning = 8303;
constexpr int DeleteWarning = 8304;
constexpr int DownloadWarning = 8305;
constexpr int ProceedWaitMs = 20;  // how long one FtpProceed waits for data to arrive

// The name the program gave, without its folders: the name the file gets on the server.
std::string BaseName(const char* name) {
  std::string normalised = shared::NormaliseSeparators(name);
  return normalised.substr(normalised.rfind('/') + 1);
}

bool SendFile(std::FILE* file, const std::string& remote) {
  ftp::ControlConnection& control = State().control;
  auto data = control.OpenPassive();
  if (!data || !control.Command("STOR " + remote).Preliminary()) return false;
  char chunk[65536];
  bool sent = true;
  while (sent) {
    std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    if (got == 0) break;
    sent = data->SendAll(chunk, got, ftp::ReplyTimeoutMs);
  }
  sent = sent && !std::ferror(file);
  data->Close();
  return control.ReadReply().Completed() && sent;
}

// The remote file's size from SIZE; nullopt when the server does not tell it.
std::optional<std::uint64_t> RemoteSize(const std::string& remote) {
  ftp::Reply reply = State().control.Command("SIZE " + remote);
  if (reply.code != 213 || reply.text.size() < 5) return std::nullopt;
  try {
    return std::stoull(reply.text.substr(4));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

int FtpPutFile(const char* localName) {
  std::string remote = localName ? BaseName(localName) : "";
  if (!ftp::IsSendableName(remote.c_str()) || std::strlen(localName) > ftp::MaxNameBytes) {
    ftp::RecordFailure(UploadWarning);
    return 0;
  }
  char path[ftp::MaxNameBytes + 1];
  std::strcpy(path, localName);
  core::ResolveMediaPath(path, sizeof path);
  core::UnscrambleMediaFile(path);
  std::FILE* file = std::fopen(path, "rb");
  bool sent = file && SendFile(file, remote);
  if (file) std::fclose(file);
  core::ScrambleMediaFile(path);
  if (!sent) ftp::RecordFailure(UploadWarning);
  return sent ? 1 : 0;
}

int FtpDeleteFile(const char* remoteName) {
  if (ftp::IsSendableName(remoteName) &&
      State().control.Command(std::string("DELE ") + remoteName).Completed())
    return 1;
  WarnError(DeleteWarning);
  return 0;
}

int FtpGetFile(const char* remoteName, const char* localName, int stepFlag) {
  if (!ftp::IsSendableName(remoteName) || !localName || !*localName) {
    ftp::RecordFailure(DownloadWarning);
    return 0;
  }
  auto size = RemoteSize(remoteName);
  // Without a size from the server a step-wise download measures its progress against the
  // step flag's value.
  std::uint64_t hint = stepFlag > 0 ? static_cast<std::uint64_t>(stepFlag) : 0;
  if (!ftp::StartDownload(remoteName, localName, size, hint)) {
    ftp::RestoreFolder();
    return 0;
  }
  if (stepFlag != 0) return 1;
  ftp::StepResult step;
  do step = ftp::DownloadStep(ftp::StallLimitMs);
  while (step == ftp::StepResult::Running);
  return step == ftp::StepResult::Finished ? 1 : 0;
}

void FtpProceed() {
  if (State().download.Running() && ftp::DownloadStep(ProceedWaitMs) == ftp::StepResult::Failed)
    ftp::RestoreFolder();
}

void FtpTerminate() { ftp::AbandonDownload(); }

}  // namespace vanta
