// Reading and writing the registry store's text form.
#include "platform/win/registry_file.h"

#include <cstdio>
#include <sstream>

namespace vanta::win {
namespace {

bool NeedsEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '\\'; }

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!NeedsEscape(byte)) {
      out += c;
      continue;
    }
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    out += code;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescaped(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
    const int high = HexDigit(text[i + 2]), low = HexDigit(text[i + 3]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

std::string FormatRegistryEntries(const std::vector<RegistryEntry>& entries) {
  std::string text;
  for (const RegistryEntry& e : entries)
    text += Escaped(e.keyPath) + '\t' + Escaped(e.valueName) + '\t' +
            std::to_string(e.value.type) + '\t' + Escaped(e.value.data) + '\n';
  return text;
}

std::vector<RegistryEntry> ParseRegistryEntries(const std::string& text) {
  std::vector<RegistryEntry> entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() != 4) continue;
    RegistryEntry entry;
    if (fields[2] == std::to_string(REG_SZ))
      entry.value.type = REG_SZ;
    else if (fields[2] == std::to_string(REG_DWORD))
      entry.value.type = REG_DWORD;
    else
      continue;
    if (!Unescaped(fields[0], entry.keyPath) || !Unescaped(fields[1], entry.valueName) ||
        !Unescaped(fields[3], entry.value.data))
      continue;
    if (entry.value.type == REG_DWORD && entry.value.data.size() != 4) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace vanta::win
