// The text form of the registry store: one value a line, "key<TAB>name<TAB>type<TAB>data", with
// tabs, line ends, control bytes and backslashes written as \xHH so that any key path, value
// name or data survives. Lines that do not read back are skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win.h"

namespace vanta::win {

struct RegistryEntry {
  std::string keyPath, valueName;
  RegistryValue value;
};

std::string FormatRegistryEntries(const std::vector<RegistryEntry>& entries);
std::vector<RegistryEntry> ParseRegistryEntries(const std::string& text);

}  // namespace vanta::win
