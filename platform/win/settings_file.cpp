// Reading one value from a settings (.ini) file.
#include "platform/win/settings_file.h"

#include <strings.h>

#include <fstream>

namespace vanta::win {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::string ReadSettingsString(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& fallback,
                               std::size_t limit) {
  std::ifstream in(file);
  bool inSection = false;
  std::string line;
  while (std::getline(in, line)) {
    const std::string text = Trimmed(line);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      const auto close = text.find(']');
      inSection =
          close != std::string::npos && SameName(Trimmed(text.substr(1, close - 1)), section);
      continue;
    }
    const auto equals = text.find('=');
    if (!inSection || equals == std::string::npos ||
        !SameName(Trimmed(text.substr(0, equals)), key))
      continue;
    return Trimmed(text.substr(equals + 1)).substr(0, limit);
  }
  return fallback.substr(0, limit);
}

}  // namespace vanta::win
