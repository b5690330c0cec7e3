#include "platform/gpu/renderer_uniform_buffer.h"

#include <epoxy/gl.h>

namespace vanta::gpu {

UniformBuffer::UniformBuffer(std::uint32_t binding, std::size_t size)
    : binding_(binding), size_(size) {
  glGenBuffers(1, &name_);
  glBindBuffer(GL_UNIFORM_BUFFER, name_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(size_), nullptr, GL_DYNAMIC_DRAW);
}

UniformBuffer::~UniformBuffer() { glDeleteBuffers(1, &name_); }

void UniformBuffer::Bind() const { glBindBufferBase(GL_UNIFORM_BUFFER, binding_, name_); }

void UniformBuffer::Write(const void* values) const {
  glBindBuffer(GL_UNIFORM_BUFFER, name_);
  glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(size_), values);
}

}  // namespace vanta::gpu
