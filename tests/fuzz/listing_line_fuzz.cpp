// libFuzzer target for the FTP listing-line parser. An entry's name is a non-empty piece of the
// line other than "." and "..", and the line ends the parser strips (CR, LF) change nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ftp/listing_line.h"

namespace {

using vanta::ftp::ListingEntry;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Same(const std::optional<ListingEntry>& a, const std::optional<ListingEntry>& b) {
  if (!a || !b) return !a && !b;
  return a->name == b->name && a->folder == b->folder && a->size == b->size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<ListingEntry> entry = vanta::ftp::ParseListingLine(line);
  if (entry) {
    Require(!entry->name.empty() && entry->name != "." && entry->name != "..");
    Require(line.find(entry->name) != std::string_view::npos);
    Require(entry->name.front() != ' ' && entry->name.front() != '\t');
  }
  Require(Same(vanta::ftp::ParseListingLine(std::string(line) + "\r\n"), entry));
  return 0;
}
