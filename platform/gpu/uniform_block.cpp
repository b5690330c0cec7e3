// Uniform blocks (see uniform_block.h).
#include "platform/gpu/uniform_block.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace vanta::gpu {

UniformBlock::UniformBlock(std::uint32_t binding, std::size_t capacity)
    : binding_(binding), sent_(capacity) {
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
}

UniformBlock::~UniformBlock() { glDeleteBuffers(1, &buffer_); }

void UniformBlock::Bind() const { glBindBufferBase(GL_UNIFORM_BUFFER, binding_, buffer_); }

void UniformBlock::Upload(const void* data, std::size_t size) {
  size = std::min(size, sent_.size());
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Bytes past what GL is known to hold always go; below that, only the differing range.
  std::size_t first = 0;
  while (first < size && first < known_ && bytes[first] == sent_[first]) ++first;
  if (first == size) return;
  std::size_t end = size;
  if (end <= known_) {
    while (end > first && bytes[end - 1] == sent_[end - 1]) --end;
  }
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(first),
                  static_cast<GLsizeiptr>(end - first), bytes + first);
  std::memcpy(sent_.data() + first, bytes + first, end - first);
  known_ = std::max(known_, end);
}

}  // namespace vanta::gpu
