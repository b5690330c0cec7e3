// The transfer behind FtpGetFile and FtpProceed.
#include "engine/ftp/download.h"

#include <filesystem>
#include <system_error>

#include "engine/ftp/ftp_state.h"

namespace vanta::ftp {

namespace {

constexpr int DownloadWarning = 8305;
constexpr std::size_t PieceBytes = 1024;
constexpr int PiecesPerStep = 3;

void UpdateProgress() {
  FtpState& s = State();
  const Download& d = s.download;
  s.progress = d.expected == 0 ? 1 : static_cast<int>(100.0 / static_cast<double>(d.expected) *
                                                       static_cast<double>(d.received));
}

StepResult Fail() {
  AbandonDownload();
  RecordFailure(DownloadWarning);
  return StepResult::Failed;
}

// The data connection has closed: the download is good only when the server confirms it and
// no byte of a known size is missing.
StepResult Complete() {
  FtpState& s = State();
  Download& d = s.download;
  d.data.reset();
  Reply reply = s.control.ReadReply();
  bool whole = reply.Completed() && (!d.sizeKnown || d.received == d.expected);
  bool closed = std::fclose(d.file) == 0;
  d.file = nullptr;
  std::error_code error;
  if (!whole || !closed) return Fail();
  std::filesystem::rename(d.partName, d.localName, error);
  if (error) return Fail();
  d = Download{};
  s.progress = -1;
  return StepResult::Finished;
}

}  // namespace

bool StartDownload(const std::string& remote, const std::string& local,
                   std::optional<std::uint64_t> expected, std::uint64_t sizeHint) {
  FtpState& s = State();
  AbandonDownload();
  Download d;
  d.localName = local;
  d.partName = local + ".part";
  d.sizeKnown = expected.has_value();
  d.expected = expected.value_or(sizeHint);
  d.data = s.control.OpenPassive();
  if (!d.data) {
    RecordFailure(DownloadWarning);
    return false;
  }
  if (!s.control.Command("RETR " + remote).Preliminary()) {
    RecordFailure(DownloadWarning);
    return false;
  }
  d.file = std::fopen(d.partName.c_str(), "wb");
  if (!d.file) {
    d.data.reset();
    s.control.ReadReply();  // the transfer's closing reply
    RecordFailure(DownloadWarning);
    return false;
  }
  d.stallClock = Clock::now();
  s.download = std::move(d);
  s.progress = 0;
  return true;
}

StepResult DownloadStep(int waitMs) {
  FtpState& s = State();
  Download& d = s.download;
  if (!d.Running()) return StepResult::Failed;
  char buffer[PieceBytes * PiecesPerStep];
  std::size_t filled = 0;
  bool ended = false;
  for (int piece = 0; piece < PiecesPerStep; ++piece) {
    long got = d.data->Receive(buffer + filled, PieceBytes, piece == 0 ? waitMs : 0);
    if (got == net::TcpStream::TimedOut) break;
    if (got == net::TcpStream::Failed) return Fail();
    if (got == 0) {
      ended = true;
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > 0) {
    if (std::fwrite(buffer, 1, filled, d.file) != filled) return Fail();
    d.written += filled;
    d.received += filled;
    UpdateProgress();
  }
  if (ended) return Complete();
  auto now = Clock::now();
  if (d.written != d.lastWritten) {
    d.lastWritten = d.written;
    d.stallClock = now;
  } else if (now - d.stallClock > std::chrono::milliseconds(StallLimitMs)) {
    return Fail();
  }
  return StepResult::Running;
}

void AbandonDownload() {
  FtpState& s = State();
  Download& d = s.download;
  if (d.file) std::fclose(d.file);
  if (!d.partName.empty()) {
    std::error_code ignored;
    std::filesystem::remove(d.partName, ignored);
  }
  if (d.data) {
    d.data.reset();
    // The server answers the cut transfer (426) or confirms one that had already ended (226).
    if (s.control.IsOpen()) s.control.ReadReply();
  }
  d = Download{};
  s.progress = -1;
}

}  // namespace vanta::ftp
