// A file mapped read-only into memory: its bytes without reading or copying them first, kept
// mapped while any holder of the pointer lives. Large archives open this way in no time, and only
// the pages a reader touches are ever read from disk.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vanta::sys {

class MappedFile {
 public:
  // Null when the file cannot be opened or mapped (an empty file maps to no bytes).
  static std::shared_ptr<const MappedFile> Open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace vanta::sys
