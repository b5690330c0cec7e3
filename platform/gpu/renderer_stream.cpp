// The streaming buffer (see renderer_stream.h). Writes go through GL_COPY_WRITE_BUFFER so they
// leave the renderer's array and element bindings alone.
#include "platform/gpu/renderer_stream.h"

#include <epoxy/gl.h>

namespace vanta::gpu {

StreamBuffer::StreamBuffer(std::size_t capacity) : capacity_(capacity) {
  GLuint name = 0;
  glGenBuffers(1, &name);
  name_ = name;
  Allocate();
}

StreamBuffer::~StreamBuffer() {
  GLuint name = name_;
  glDeleteBuffers(1, &name);
}

void StreamBuffer::Allocate() {
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr,
               GL_STREAM_DRAW);
  next_ = 0;
}

std::size_t StreamBuffer::Write(const void* data, std::size_t size, std::size_t alignment) {
  std::size_t offset = (next_ + alignment - 1) / alignment * alignment;
  if (offset + size > capacity_) {
    if (size > capacity_) {
      while (size > capacity_) capacity_ *= 2;
      Allocate();
    }
    offset = 0;
  }
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset),
                  static_cast<GLsizeiptr>(size), data);
  next_ = offset + size;
  return offset;
}

}  // namespace vanta::gpu
