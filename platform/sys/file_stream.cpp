// Open files as byte streams on POSIX descriptors.
#include "platform/sys/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vanta::sys {

namespace {

constexpr std::size_t BufferBytes = 65536;

// O_NONBLOCK keeps a pipe or device found under the name from blocking the open; it changes
// nothing for the regular files that are kept.
FileStream OpenWith(const std::string& path, int flags) {
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (descriptor < 0) return {};
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return {};
  }
  return FileStream(descriptor);
}

}  // namespace

FileStream& FileStream::operator=(FileStream&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    buffer_ = std::move(other.buffer_);
    start_ = std::exchange(other.start_, 0);
    end_ = std::exchange(other.end_, 0);
  }
  return *this;
}

FileStream FileStream::OpenForReading(const std::string& path) { return OpenWith(path, O_RDONLY); }

FileStream FileStream::CreateNew(const std::string& path) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_EXCL);
}

FileStream FileStream::CreateAlways(const std::string& path) {
  return OpenWith(path, O_WRONLY | O_CREAT | O_TRUNC);
}

void FileStream::Close() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  buffer_.clear();
  buffer_.shrink_to_fit();
  start_ = end_ = 0;
}

bool FileStream::Fill() {
  if (descriptor_ < 0) return false;
  if (buffer_.empty()) buffer_.resize(BufferBytes);
  ssize_t got;
  do got = read(descriptor_, buffer_.data(), buffer_.size());
  while (got < 0 && errno == EINTR);
  start_ = 0;
  end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  return end_ > 0;
}

std::size_t FileStream::Read(void* data, std::size_t count) {
  auto* out = static_cast<unsigned char*>(data);
  std::size_t done = 0;
  while (done < count) {
    if (start_ == end_ && !Fill()) break;
    const std::size_t step = std::min(count - done, end_ - start_);
    std::copy_n(buffer_.data() + start_, step, out + done);
    start_ += step;
    done += step;
  }
  return done;
}

bool FileStream::ReadByte(std::uint8_t& byte) { return Read(&byte, 1) == 1; }

void FileStream::UnreadByte() {
  if (start_ > 0) --start_;
}

std::uint64_t FileStream::Skip(std::uint64_t count) {
  const std::uint64_t step = std::min(count, Remaining());
  const std::uint64_t buffered = std::min<std::uint64_t>(step, end_ - start_);
  start_ += static_cast<std::size_t>(buffered);
  if (step > buffered) lseek(descriptor_, static_cast<off_t>(step - buffered), SEEK_CUR);
  return step;
}

bool FileStream::Write(const void* data, std::size_t count) {
  if (descriptor_ < 0) return false;
  const auto* in = static_cast<const unsigned char*>(data);
  while (count > 0) {
    const ssize_t put = write(descriptor_, in, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    in += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

std::uint64_t FileStream::Size() const {
  struct stat status {};
  if (descriptor_ < 0 || fstat(descriptor_, &status) != 0) return 0;
  return static_cast<std::uint64_t>(status.st_size);
}

std::uint64_t FileStream::Position() const {
  const off_t position = descriptor_ >= 0 ? lseek(descriptor_, 0, SEEK_CUR) : -1;
  if (position < 0) return 0;
  return static_cast<std::uint64_t>(position) - (end_ - start_);
}

std::uint64_t FileStream::Remaining() const {
  const std::uint64_t size = Size(), position = Position();
  return size > position ? size - position : 0;
}

}  // namespace vanta::sys
