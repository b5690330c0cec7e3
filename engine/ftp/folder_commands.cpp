// FtpSetDir and the listing cursor (FtpFindFirst, FtpFindNext). The whole listing is read when
// it starts, so the data connection is closed again before the program walks the entries.
#include "engine/ftp/ftp_state.h"
#include "vanta/ftp.h"

namespace vanta {

namespace {

using ftp::State;

constexpr int FolderWarning = 8302;
constexpr std::size_t MaxListingBytes = 64u << 20;  // a listing larger than this is refused

// The raw listing of the current folder; nullopt when the server refuses or cuts it.
std::optional<std::string> ReadListing() {
  ftp::ControlConnection& control = State().control;
  auto data = control.OpenPassive();
  if (!data || !control.Command("LIST").Preliminary()) return std::nullopt;
  std::string text;
  char chunk[4096];
  for (;;) {
    long got = data->Receive(chunk, sizeof chunk, ftp::ReplyTimeoutMs);
    if (got == 0) break;
    if (got < 0 || text.size() > MaxListingBytes) {
      data->Close();
      control.ReadReply();
      return std::nullopt;
    }
    text.append(chunk, static_cast<std::size_t>(got));
  }
  data->Close();
  if (!control.ReadReply().Completed()) return std::nullopt;
  return text;
}

std::vector<ftp::ListingEntry> UsableEntries(const std::string& listing) {
  std::vector<ftp::ListingEntry> entries;
  std::size_t start = 0;
  while (start < listing.size()) {
    std::size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    auto entry = ftp::ParseListingLine(std::string_view(listing).substr(start, end - start));
    // A name too long to hand back whole could not be used to address the file: skip it.
    if (entry && entry->name.size() <= ftp::MaxNameBytes) entries.push_back(std::move(*entry));
    start = end + 1;
  }
  return entries;
}

void ReadEntry() {
  ftp::FtpState& s = State();
  const ftp::ListingEntry& entry = s.listing[s.nextEntry++];
  s.entryName = entry.name;
  s.entryType = entry.folder ? 1 : 0;
  s.entrySize = entry.size;
}

void CloseListing() {
  ftp::FtpState& s = State();
  s.listing.clear();
  s.nextEntry = 0;
  s.listingOpen = false;
  s.entryType = -1;
}

}  // namespace

int FtpSetDir(const char* folder) {
  if (ftp::IsSendableName(folder) && State().control.Command(std::string("CWD ") + folder).Completed())
    return 1;
  ftp::RecordFailure(FolderWarning);
  ftp::RestoreFolder();
  return 0;
}

int FtpFindFirst() {
  CloseListing();
  auto listing = ReadListing();
  if (listing) State().listing = UsableEntries(*listing);
  if (State().listing.empty()) {
    ftp::RecordFailure(FolderWarning);
    ftp::RestoreFolder();
    return 0;
  }
  State().listingOpen = true;
  ReadEntry();
  return 1;
}

int FtpFindNext() {
  ftp::FtpState& s = State();
  if (!s.listingOpen) return 0;
  if (s.nextEntry < s.listing.size()) {
    ReadEntry();
    return 1;
  }
  CloseListing();
  ftp::RestoreFolder();
  return 0;
}

}  // namespace vanta
