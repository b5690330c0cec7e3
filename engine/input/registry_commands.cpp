// Registry commands over the window layer's key store. Key paths and value names must each be
// shorter than 255 characters; strings are read only when they fit in 255 bytes with their
// terminator, and only string values read as strings and DWORD values as numbers.
#include <cstring>

#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {
namespace {

constexpr std::size_t kNameLimit = 255;

bool NamesOk(const char* keyPath, const char* valueName) {
  return keyPath && valueName && std::strlen(keyPath) < kNameLimit &&
         std::strlen(valueName) < kNameLimit;
}

}  // namespace

void WriteRegistryDword(const char* keyPath, const char* valueName, std::uint32_t value) {
  if (!NamesOk(keyPath, valueName)) return;
  win::RegistryValue stored{win::REG_DWORD, std::string(4, '\0')};
  for (int i = 0; i < 4; ++i) stored.data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  win::WriteRegistryValue(keyPath, valueName, stored);
}

void WriteRegistryString(const char* keyPath, const char* valueName, const char* text) {
  if (!NamesOk(keyPath, valueName)) return;
  win::WriteRegistryValue(keyPath, valueName, {win::REG_SZ, text ? text : ""});
}

std::uint32_t ReadRegistryDword(const char* keyPath, const char* valueName) {
  win::RegistryValue value;
  if (!NamesOk(keyPath, valueName) || !win::ReadRegistryValue(keyPath, valueName, value) ||
      value.type != win::REG_DWORD || value.data.size() != 4)
    return 0;
  std::uint32_t number = 0;
  for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(value.data[i]);
  return number;
}

char* ReadRegistryString(char* previous, const char* keyPath, const char* valueName) {
  win::RegistryValue value;
  std::string text;
  if (NamesOk(keyPath, valueName) && win::ReadRegistryValue(keyPath, valueName, value) &&
      value.type == win::REG_SZ && value.data.size() + 1 < kNameLimit)
    text = value.data.substr(0, value.data.find('\0'));
  return input::NewString(previous, text);
}

}  // namespace vanta
