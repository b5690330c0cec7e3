// libFuzzer target for the registry store's text form, both ways. The input read as a store's
// text gives entries that must survive writing and reading again unchanged. The input read as
// entries (a type byte, then key path, value name and data, each a length byte and that many
// bytes) must come back from its text exactly, whatever bytes the fields hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/registry_file.h"

namespace {

using vanta::win::REG_DWORD;
using vanta::win::REG_SZ;
using vanta::win::RegistryEntry;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Same(const std::vector<RegistryEntry>& a, const std::vector<RegistryEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].keyPath != b[i].keyPath || a[i].valueName != b[i].valueName ||
        a[i].value.type != b[i].value.type || a[i].value.data != b[i].value.data)
      return false;
  return true;
}

// Reads length-prefixed fields off the input; a field the input cuts short takes what is left.
class FieldReader {
 public:
  FieldReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return Done() ? 0 : data_[at_++]; }
  std::string Field() {
    const std::size_t length = std::min<std::size_t>(Byte(), size_ - at_);
    std::string field(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return field;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

std::vector<RegistryEntry> EntriesFrom(const std::uint8_t* data, std::size_t size) {
  std::vector<RegistryEntry> entries;
  FieldReader reader(data, size);
  while (!reader.Done()) {
    RegistryEntry entry;
    const bool dword = reader.Byte() & 1;
    entry.keyPath = reader.Field();
    entry.valueName = reader.Field();
    entry.value.data = reader.Field();
    entry.value.type = dword ? REG_DWORD : REG_SZ;
    if (dword) entry.value.data.resize(4, '\0');
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<RegistryEntry> parsed = vanta::win::ParseRegistryEntries(text);
  const std::string written = vanta::win::FormatRegistryEntries(parsed);
  Require(Same(vanta::win::ParseRegistryEntries(written), parsed));

  const std::vector<RegistryEntry> made = EntriesFrom(data, size);
  Require(Same(vanta::win::ParseRegistryEntries(vanta::win::FormatRegistryEntries(made)), made));
  return 0;
}
