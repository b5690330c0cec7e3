// libFuzzer target for the settings (.ini) reader: the input is the file, asked for the key
// "Name" of the section "Settings". The answer is the fallback or a value of the file, trimmed
// and cut to the limit; names match whatever their letter case; and the first match wins, so a
// section added at the end changes a found value in nothing and supplies a missing one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/settings_file.h"
#include "tests/fuzz/scratch_file.h"

namespace {

constexpr std::size_t kLimit = 40;
const std::string kFallback = "(none)";

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

vanta::fuzz::ScratchFile scratch;  // the file the reads go through

std::string Read(const std::string& contents, const std::string& section, const std::string& key) {
  scratch.Write(contents.data(), contents.size());
  return vanta::win::ReadSettingsString(scratch.Path(), section, key, kFallback, kLimit);
}

// Blanks are trimmed before the value is cut to the limit, so only a cut value may end in one.
bool Trimmed(const std::string& value) {
  if (value.empty()) return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  return !blank(value.front()) && (value.size() == kLimit || !blank(value.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::string value = Read(file, "Settings", "Name");
  Require(value.size() <= kLimit && value.find('\n') == std::string::npos);
  const bool found = value != kFallback;
  if (found) Require(Trimmed(value) && file.find(value) != std::string::npos);
  Require(Read(file, "SETTINGS", "name") == value);

  const std::string added = Read(file + "\n[Settings]\nName = added\n", "Settings", "Name");
  Require(found ? added == value : added == "added" || added == kFallback);
  return 0;
}
