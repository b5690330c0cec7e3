// The file through which a fuzz target hands its input to a reader that takes a path: a file in
// memory (memfd), named through /proc/self/fd. Rewriting a file on disk for every input is slow
// (truncating one that holds data makes ext4 flush it), and a memory file leaves nothing behind.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace vanta::fuzz {

class ScratchFile {
 public:
  ScratchFile()
      : fd_(memfd_create("vanta-fuzz", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    if (fd_ < 0) __builtin_trap();
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { close(fd_); }

  const char* Path() const { return path_.c_str(); }

  // Replaces the file's contents with `size` bytes.
  void Write(const void* data, std::size_t size) {
    if (ftruncate(fd_, 0) != 0) __builtin_trap();
    const auto* bytes = static_cast<const char*>(data);
    for (std::size_t done = 0; done < size;) {
      const ssize_t wrote = pwrite(fd_, bytes + done, size - done, static_cast<off_t>(done));
      if (wrote <= 0) __builtin_trap();
      done += static_cast<std::size_t>(wrote);
    }
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace vanta::fuzz
