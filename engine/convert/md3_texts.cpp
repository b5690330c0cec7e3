// Parsing of animation.cfg and .skin texts.
#include "engine/convert/md3_texts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vanta::convert {

namespace {

// The lines of `text`, each cut at "//" and trimmed.
std::vector<std::string_view> Lines(std::string_view text) {
  // Any "\r" or "\n" ends a line, so "a\r\nb" gives "a", an empty piece and "b"; empty pieces are
  // dropped below.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // Cutting at "//" before trimming lets a line holding only a comment end up empty and dropped.
    line = line.substr(0, line.find("//"));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
      line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
      line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The next whitespace-separated integer of `line`, or false.
bool NextNumber(std::string_view& line, std::int32_t& value) {
  // std::from_chars skips no leading spaces and takes no '+' sign, hence the skip first.
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
    line.remove_prefix(1);
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc()) return false;
  line.remove_prefix(static_cast<std::size_t>(end - line.data()));
  return true;
}

}  // namespace

std::vector<Md3Range> ParseAnimationConfig(std::string_view text) {
  std::vector<Md3Range> ranges;
  for (std::string_view line : Lines(text)) {
    // Lines yields no empty line, so front() always has a character. A leading '-' is let through
    // so that a negative range reaches the check below and empties the whole result instead of
    // being skipped.
    if (!std::isdigit(static_cast<unsigned char>(line.front())) && line.front() != '-') continue;
    Md3Range range;
    std::int32_t looping, rate;
    // Numbers after the fourth are ignored. One bad line drops every range: "0 30 0 20" followed
    // by "5 x" gives an empty list.
    if (!NextNumber(line, range.first) || !NextNumber(line, range.count) ||
        !NextNumber(line, looping) || !NextNumber(line, rate) || range.first < 0 ||
        range.count < 0)
      return {};
    ranges.push_back(range);
  }
  return ranges;
}

std::vector<Md3SkinEntry> ParseSkin(std::string_view text) {
  std::vector<Md3SkinEntry> entries;
  for (std::string_view line : Lines(text)) {
    const std::size_t comma = line.find(',');
    // The split is at the first comma, so a picture may itself hold commas; a line ending in the
    // comma has no picture.
    if (comma == std::string_view::npos || comma + 1 == line.size()) continue;
    Md3SkinEntry entry{std::string(line.substr(0, comma)), std::string(line.substr(comma + 1))};
    std::transform(entry.surface.begin(), entry.surface.end(), entry.surface.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (entry.surface.rfind("tag_", 0) == 0) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace vanta::convert
