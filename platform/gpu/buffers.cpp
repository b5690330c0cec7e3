// Vertex and index buffers (see buffers.h). Uploads go through GL_COPY_WRITE_BUFFER so they never
// disturb the vertex-array or array-buffer bindings the renderer keeps.
#include "platform/gpu/buffers.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/gpu/renderer.h"

namespace vanta::gpu {

// Copies through memcpy so indices at any alignment read correctly; any width other than 4 is read
// as 16 bits.
std::uint32_t ReadIndex(const std::uint8_t* at, std::uint32_t bytes) {
  if (bytes == 4) {
    std::uint32_t index = 0;
    std::memcpy(&index, at, 4);
    return index;
  }
  std::uint16_t index = 0;
  std::memcpy(&index, at, 2);
  return index;
}

// bytes_ is a CPU-side copy of the whole buffer: Lock hands out pointers into it and the last
// Unlock uploads the changed span to the GL buffer glName_.
GlBufferStorage::GlBufferStorage(std::uint32_t length, std::uint32_t glName,
                                 std::uint32_t glUsage)
    : bytes_(length), glName_(glName), glUsage_(glUsage) {}

GlBufferStorage::~GlBufferStorage() {
  GLuint name = glName_;
  glDeleteBuffers(1, &name);
}

Result GlBufferStorage::Lock(std::uint32_t offset, std::uint32_t size, void*& data,
                             std::uint32_t flags) {
  data = nullptr;
  const std::uint32_t length = Length();
  // Checked before the subtraction below so that length - offset cannot wrap.
  if (offset > length) return Result::InvalidCall;
  // A size of 0 locks from offset to the end: offset 16 in a 64-byte buffer gives 48 bytes.
  if (size == 0) size = length - offset;
  if (size > length - offset) return Result::InvalidCall;
  // Read-only locks leave the dirty range alone, so on their own they never cause an upload.
  if (!(flags & lock::ReadOnly)) {
    // Equal bounds mean nothing is dirty yet; otherwise the range grows to cover both, so locks of
    // 0..16 and 48..64 upload 0..64, including the untouched middle.
    if (dirtyBegin_ == dirtyEnd_) {
      dirtyBegin_ = offset;
      dirtyEnd_ = offset + size;
    } else {
      dirtyBegin_ = std::min(dirtyBegin_, offset);
      dirtyEnd_ = std::max(dirtyEnd_, offset + size);
    }
    // Once any lock in a batch asks to discard, the next upload discards even if later locks did
    // not ask.
    discard_ = discard_ || (flags & lock::Discard);
  }
  // Locks nest; only the Unlock that balances the last open Lock uploads.
  ++locks_;
  data = bytes_.data() + offset;
  return Result::Ok;
}

Result GlBufferStorage::Unlock(bool& changed) {
  changed = false;
  if (locks_ == 0) return Result::InvalidCall;
  // Returns Ok without touching GL while other locks are still open, or when only read-only locks
  // were taken.
  if (--locks_ > 0 || dirtyBegin_ == dirtyEnd_) return Result::Ok;
  glBindBuffer(GL_COPY_WRITE_BUFFER, glName_);
  // A discarding lock lets the old contents go: orphan the storage so GL need not wait for
  // draws still reading it.
  if (discard_) glBufferData(GL_COPY_WRITE_BUFFER, Length(), nullptr, glUsage_);
  glBufferSubData(GL_COPY_WRITE_BUFFER, dirtyBegin_, dirtyEnd_ - dirtyBegin_,
                  bytes_.data() + dirtyBegin_);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  // Back to the empty range that the next writing Lock tests for.
  dirtyBegin_ = dirtyEnd_ = 0;
  discard_ = false;
  // Tells the caller the GL contents were replaced; GlIndexBuffer relies on it to drop cached
  // ranges.
  changed = true;
  return Result::Ok;
}

GlVertexBuffer::GlVertexBuffer(Device* device, std::uint32_t length, std::uint32_t glName,
                               std::uint32_t glUsage, std::uint32_t fvf)
    : VertexBuffer(device), storage_(length, glName, glUsage), fvf_(fvf) {}

Result GlVertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void*& data,
                            std::uint32_t flags) {
  return storage_.Lock(offset, size, data, flags);
}

Result GlVertexBuffer::Unlock() {
  bool changed = false;
  return storage_.Unlock(changed);
}

GlIndexBuffer::GlIndexBuffer(Device* device, std::uint32_t length, std::uint32_t glName,
                             std::uint32_t glUsage, Format format)
    : IndexBuffer(device), storage_(length, glName, glUsage), format_(format) {}

Result GlIndexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void*& data,
                           std::uint32_t flags) {
  return storage_.Lock(offset, size, data, flags);
}

Result GlIndexBuffer::Unlock() {
  bool changed = false;
  Result result = storage_.Unlock(changed);
  // Cached ranges describe the old indices, so every upload clears them.
  if (changed) rangeCache_.clear();
  return result;
}

std::optional<GlIndexBuffer::Range> GlIndexBuffer::IndexRange(std::uint32_t start,
                                                              std::uint32_t count) const {
  const std::uint64_t bytes = IndexBytes();
  // Computed in 64 bits so start + count and the multiply cannot wrap; a span past the end gives
  // nullopt instead of reading outside the CPU copy.
  if ((static_cast<std::uint64_t>(start) + count) * bytes > Length()) return std::nullopt;
  // start in the high 32 bits and count in the low 32, so each pair has its own key.
  const std::uint64_t key = (static_cast<std::uint64_t>(start) << 32) | count;
  if (auto found = rangeCache_.find(key); found != rangeCache_.end()) return found->second;
  // Starts at the extremes so the first index sets both bounds; with count 0 the range is returned
  // as it starts.
  Range range{0xFFFFFFFFu, 0};
  const std::uint8_t* at = storage_.Bytes() + start * bytes;
  for (std::uint32_t i = 0; i < count; ++i, at += bytes) {
    const std::uint32_t index = ReadIndex(at, static_cast<std::uint32_t>(bytes));
    range.smallest = std::min(range.smallest, index);
    range.largest = std::max(range.largest, index);
  }
  rangeCache_.emplace(key, range);
  return range;
}

namespace {

// Makes a GL buffer of `length` zero bytes; 0 when GL runs out of memory.
std::uint32_t MakeGlBuffer(std::uint32_t length, std::uint32_t glUsage) {
  // Drains earlier GL errors so that the check after glBufferData sees only errors from this
  // buffer's creation.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = 0;
  glGenBuffers(1, &name);
  glBindBuffer(GL_COPY_WRITE_BUFFER, name);
  // The buffer is created filled with zeros rather than left undefined.
  std::vector<std::uint8_t> zeros(length);
  glBufferData(GL_COPY_WRITE_BUFFER, length, zeros.data(), glUsage);
  glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteBuffers(1, &name);
    return 0;
  }
  return name;
}

std::uint32_t GlUsage(std::uint32_t usage) {
  // Only the Dynamic bit matters; any other usage becomes static.
  return (usage & usage::Dynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

}  // namespace

Result CreateGlVertexBuffer(Device* device, std::uint32_t length, std::uint32_t usage,
                            std::uint32_t fvf, Pool pool, VertexBuffer*& buffer) {
  buffer = nullptr;
  if (length == 0 || pool == Pool::Scratch) return Result::InvalidCall;
  // With an FVF given, its stride must be non-zero and the buffer must hold at least one whole
  // vertex.
  if (fvf != 0 && (FvfStride(fvf) == 0 || length < FvfStride(fvf))) return Result::InvalidCall;
  const std::uint32_t name = MakeGlBuffer(length, GlUsage(usage));
  // A 0 name from MakeGlBuffer is reported as OutOfVideoMemory, and buffer stays null.
  if (name == 0) return Result::OutOfVideoMemory;
  buffer = new GlVertexBuffer(device, length, name, GlUsage(usage), fvf);
  return Result::Ok;
}

Result CreateGlIndexBuffer(Device* device, std::uint32_t length, std::uint32_t usage,
                           Format format, Pool pool, IndexBuffer*& buffer) {
  buffer = nullptr;
  if (length == 0 || pool == Pool::Scratch) return Result::InvalidCall;
  // Only the 16- and 32-bit formats, the two widths ReadIndex reads.
  if (format != format::INDEX16 && format != format::INDEX32) return Result::InvalidCall;
  const std::uint32_t name = MakeGlBuffer(length, GlUsage(usage));
  if (name == 0) return Result::OutOfVideoMemory;
  buffer = new GlIndexBuffer(device, length, name, GlUsage(usage), format);
  return Result::Ok;
}

}  // namespace vanta::gpu
