// One std140 uniform block of the generated programs: its GL buffer, its binding point and the
// bytes last sent, so that an upload sends only the range that differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vanta::gpu {

class UniformBlock {
 public:
  // Made while the GL context is current; the buffer holds `capacity` bytes (the block's size).
  UniformBlock(std::uint32_t binding, std::size_t capacity);
  ~UniformBlock();
  UniformBlock(const UniformBlock&) = delete;
  UniformBlock& operator=(const UniformBlock&) = delete;

  // Attaches the buffer to the binding point (again after GL state was lost).
  void Bind() const;
  // Sends the first `size` bytes of the block where they differ from what was last sent.
  void Upload(const void* data, std::size_t size);

 private:
  std::uint32_t buffer_ = 0, binding_ = 0;
  std::vector<std::uint8_t> sent_;
  std::size_t known_ = 0;  // leading bytes of sent_ that GL holds
};

}  // namespace vanta::gpu
