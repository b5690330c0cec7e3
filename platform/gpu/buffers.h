// Vertex and index buffers: a CPU copy the caller locks, and a GL buffer that receives the
// locked range on unlock. The renderer draws from the GL buffer and checks index ranges
// against the CPU copy.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

// One index of `bytes` (2 or 4) bytes, read from unaligned memory.
std::uint32_t ReadIndex(const std::uint8_t* at, std::uint32_t bytes);

// The storage both kinds of buffer share.
class GlBufferStorage {
 public:
  GlBufferStorage(std::uint32_t length, std::uint32_t glName, std::uint32_t glUsage);
  ~GlBufferStorage();
  GlBufferStorage(const GlBufferStorage&) = delete;
  GlBufferStorage& operator=(const GlBufferStorage&) = delete;

  Result Lock(std::uint32_t offset, std::uint32_t size, void*& data, std::uint32_t flags);
  // Sends what was written since the first lock to GL; true when something was sent.
  Result Unlock(bool& changed);
  std::uint32_t Length() const { return static_cast<std::uint32_t>(bytes_.size()); }
  const std::uint8_t* Bytes() const { return bytes_.data(); }
  std::uint32_t GlName() const { return glName_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t glName_, glUsage_;
  int locks_ = 0;
  std::uint32_t dirtyBegin_ = 0, dirtyEnd_ = 0;  // written range of the current locks
  bool discard_ = false;
};

class GlVertexBuffer final : public VertexBuffer {
 public:
  GlVertexBuffer(Device* device, std::uint32_t length, std::uint32_t glName,
                 std::uint32_t glUsage, std::uint32_t fvf);
  Result Lock(std::uint32_t offset, std::uint32_t size, void*& data,
              std::uint32_t flags) override;
  Result Unlock() override;
  std::uint32_t Length() const override { return storage_.Length(); }
  std::uint32_t Fvf() const override { return fvf_; }
  std::uint32_t GlName() const { return storage_.GlName(); }
  const std::uint8_t* Bytes() const { return storage_.Bytes(); }

 private:
  GlBufferStorage storage_;
  std::uint32_t fvf_;
};

class GlIndexBuffer final : public IndexBuffer {
 public:
  GlIndexBuffer(Device* device, std::uint32_t length, std::uint32_t glName,
                std::uint32_t glUsage, Format format);
  Result Lock(std::uint32_t offset, std::uint32_t size, void*& data,
              std::uint32_t flags) override;
  Result Unlock() override;
  std::uint32_t Length() const override { return storage_.Length(); }
  Format IndexFormat() const override { return format_; }
  std::uint32_t GlName() const { return storage_.GlName(); }
  std::uint32_t IndexBytes() const { return format_ == format::INDEX32 ? 4 : 2; }
  struct Range {
    std::uint32_t smallest = 0, largest = 0;
  };
  // The smallest and largest of `count` indices from `start`; nothing when they run past the
  // buffer.
  std::optional<Range> IndexRange(std::uint32_t start, std::uint32_t count) const;

 private:
  GlBufferStorage storage_;
  Format format_;
  // Ranges already scanned since the last change, keyed by (start, count).
  mutable std::unordered_map<std::uint64_t, Range> rangeCache_;
};

}  // namespace vanta::gpu
