// Listing line parsing. Fields are split on runs of blanks; the name is everything after the
// last fixed field, so names with blanks survive. A symbolic link's " -> target" is dropped.
#include "engine/ftp/listing_line.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <vector>

namespace vanta::ftp {

namespace {

struct Field {
  std::string_view text;
  std::size_t end;  // offset just past the field in the line
};

// The first `count` blank-separated fields; fewer when the line is shorter.
std::vector<Field> LeadingFields(std::string_view line, std::size_t count) {
  std::vector<Field> fields;
  std::size_t i = 0;
  while (fields.size() < count) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    fields.push_back({line.substr(start, i - start), i});
  }
  return fields;
}

std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The rest of the line after `offset` with the single separating blank run removed.
std::string_view NameAfter(std::string_view line, std::size_t offset) {
  std::size_t start = offset;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  return line.substr(std::min(start, line.size()));
}

std::optional<ListingEntry> UnixEntry(std::string_view line) {
  // type+permissions, links, owner, group, size, month, day, time-or-year, name
  auto fields = LeadingFields(line, 8);
  if (fields.size() < 8) return std::nullopt;
  auto size = Number(fields[4].text);
  if (!size) return std::nullopt;
  std::string_view name = NameAfter(line, fields[7].end);
  char kind = fields[0].text[0];
  if (kind == 'l') name = name.substr(0, name.find(" -> "));
  return ListingEntry{std::string(name), kind == 'd', *size};
}

std::optional<ListingEntry> DosEntry(std::string_view line) {
  auto fields = LeadingFields(line, 3);
  if (fields.size() < 3 || fields[0].text.size() < 8 || !std::isdigit(static_cast<unsigned char>(line[0])))
    return std::nullopt;
  std::string_view name = NameAfter(line, fields[2].end);
  if (fields[2].text == "<DIR>") return ListingEntry{std::string(name), true, 0};
  auto size = Number(fields[2].text);
  if (!size) return std::nullopt;
  return ListingEntry{std::string(name), false, *size};
}

}  // namespace

std::optional<ListingEntry> ParseListingLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.empty()) return std::nullopt;
  auto entry = std::isdigit(static_cast<unsigned char>(line[0])) ? DosEntry(line) : UnixEntry(line);
  if (!entry || entry->name.empty() || entry->name == "." || entry->name == "..") return std::nullopt;
  return entry;
}

}  // namespace vanta::ftp
