// The streaming buffer: one GL buffer that draws from memory are written into one after another
// with glBufferSubData, starting again at the front when the next write does not fit (GL keeps
// the order: draws made before still read what they were given). It is never orphaned: on
// llvmpipe every new storage costs a zeroed allocation of its whole size. Only a single write
// larger than the buffer makes it grow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vanta::gpu {

class StreamBuffer {
 public:
  explicit StreamBuffer(std::size_t capacity);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Copies `size` bytes in at a multiple of `alignment`; returns the byte offset written to.
  std::size_t Write(const void* data, std::size_t size, std::size_t alignment);
  std::uint32_t GlName() const { return name_; }
  std::size_t Capacity() const { return capacity_; }

 private:
  void Allocate();

  std::uint32_t name_ = 0;
  std::size_t capacity_, next_ = 0;
};

}  // namespace vanta::gpu
