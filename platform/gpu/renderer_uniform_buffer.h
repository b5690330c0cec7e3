// One uniform block's GL buffer, bound to its binding point and written whole when its values
// changed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vanta::gpu {

class UniformBuffer {
 public:
  UniformBuffer(std::uint32_t binding, std::size_t size);
  ~UniformBuffer();
  UniformBuffer(const UniformBuffer&) = delete;
  UniformBuffer& operator=(const UniformBuffer&) = delete;

  void Bind() const;  // to its binding point (after GL's bindings were changed by others)
  void Write(const void* values) const;

 private:
  std::uint32_t binding_, name_ = 0;
  std::size_t size_;
};

}  // namespace vanta::gpu
