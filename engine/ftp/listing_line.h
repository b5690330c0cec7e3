// One line of a folder listing (LIST) turned into an entry: Unix "ls -l" lines and DOS lines
// ("MM-DD-YY  HH:MMPM  <DIR>  name" or with a size in place of <DIR>).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vanta::ftp {

struct ListingEntry {
  std::string name;
  bool folder = false;
  std::uint64_t size = 0;
};

// nullopt for lines that name no entry ("total 12", blank lines, ".", "..").
std::optional<ListingEntry> ParseListingLine(std::string_view line);

}  // namespace vanta::ftp
