// The registry store: a file of this user's configuration folder holding every value, read whole
// for each access. A write takes an exclusive lock on a lock file beside the store, reads the
// store, changes it, writes a temporary file and renames it over the store, so readers see the
// old or the new store and two writers never lose each other's values.
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win/registry_file.h"

namespace vanta::win {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::filesystem::path ConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && home[0] ? home : "/tmp") / ".config";
}

std::vector<RegistryEntry> ReadStore() {
  std::ifstream in(RegistryStorePath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseRegistryEntries(text);
}

bool WriteAll(int descriptor, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReplaceStore(const std::vector<RegistryEntry>& entries) {
  const std::string path = RegistryStorePath();
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, FormatRegistryEntries(entries)) &&
                       ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

// Holds the store's lock while it lives.
class StoreLock {
 public:
  StoreLock() {
    descriptor_ = ::open((RegistryStorePath() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                         0600);
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0) {
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }
  ~StoreLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool Held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace

std::string RegistryStorePath() { return (ConfigFolder() / "vanta" / "registry").string(); }

bool WriteRegistryValue(const std::string& keyPath, const std::string& valueName,
                        const RegistryValue& value) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(RegistryStorePath()).parent_path();
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  ::chmod(folder.c_str(), 0700);
  const StoreLock lock;
  if (!lock.Held()) return false;
  std::vector<RegistryEntry> entries = ReadStore();
  bool replaced = false;
  for (RegistryEntry& entry : entries)
    if (SameName(entry.keyPath, keyPath) && SameName(entry.valueName, valueName)) {
      entry.value = value;
      replaced = true;
    }
  if (!replaced) entries.push_back({keyPath, valueName, value});
  return ReplaceStore(entries);
}

bool ReadRegistryValue(const std::string& keyPath, const std::string& valueName,
                       RegistryValue& value) {
  for (const RegistryEntry& entry : ReadStore())
    if (SameName(entry.keyPath, keyPath) && SameName(entry.valueName, valueName)) {
      value = entry.value;
      return true;
    }
  return false;
}

}  // namespace vanta::win
