// An open file read or written as a stream of bytes: reads are buffered (lines are read a byte
// at a time), writes go straight to the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

namespace vanta::sys {

class FileStream {
 public:
  FileStream() = default;
  explicit FileStream(int descriptor) : descriptor_(descriptor) {}
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  FileStream(FileStream&& other) noexcept { *this = std::move(other); }
  FileStream& operator=(FileStream&& other) noexcept;
  ~FileStream() { Close(); }

  static FileStream OpenForReading(const std::string& path);  // regular files only
  static FileStream CreateNew(const std::string& path);       // fails when the name exists
  static FileStream CreateAlways(const std::string& path);    // empties an existing file

  bool IsOpen() const { return descriptor_ >= 0; }
  void Close();

  std::size_t Read(void* data, std::size_t count);  // bytes read, 0 at the end or on failure
  bool ReadByte(std::uint8_t& byte);
  void UnreadByte();                  // gives back the byte ReadByte returned last
  std::uint64_t Skip(std::uint64_t count);  // bytes passed over, at most what remains
  bool Write(const void* data, std::size_t count);  // every byte written
  std::uint64_t Size() const;       // the whole file's size
  std::uint64_t Remaining() const;  // bytes after the reading position

 private:
  bool Fill();
  std::uint64_t Position() const;

  int descriptor_ = -1;
  std::vector<unsigned char> buffer_;  // made by the first read
  std::size_t start_ = 0, end_ = 0;    // unread bytes of the buffer
};

}  // namespace vanta::sys
