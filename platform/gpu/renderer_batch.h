// The batch of draws from memory waiting to become one GL draw: their vertices (strips and fans
// rewritten as lists) and, once an indexed draw joined, indices. The batch draws with the device
// state as it is when it is sent: the renderer sends it before any state it was made with changes
// (state_changes.h), so that state stays the one the draws were made with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu/renderer.h"
#include "platform/gpu/renderer_primitives.h"

namespace vanta::gpu {

class DrawBatch {
 public:
  DrawBatch() = default;
  ~DrawBatch() { Clear(); }
  DrawBatch(const DrawBatch&) = delete;
  DrawBatch& operator=(const DrawBatch&) = delete;

  bool Empty() const { return !active_; }
  bool Matches(const TargetInfo& target, PrimitiveClass primitiveClass,
               std::uint32_t stride) const;
  // Whether this much more still fits a batch of the usual size.
  bool Fits(std::size_t vertexBytes, std::size_t indexCount) const;
  void Start(const TargetInfo& target, PrimitiveClass primitiveClass, std::uint32_t stride);
  void AppendVertices(PrimitiveType type, std::uint32_t primitives, const std::uint8_t* vertices);
  // Indices are known to lie in [minIndex, minIndex + vertexCount).
  void AppendIndexed(PrimitiveType type, std::uint32_t primitives, const std::uint8_t* indices,
                     std::uint32_t indexBytes, std::uint32_t minIndex, std::uint32_t vertexCount,
                     const std::uint8_t* vertices);
  // Forgets the draws.
  void Clear();

  const TargetInfo& Target() const { return target_; }
  PrimitiveClass Class() const { return class_; }
  std::uint32_t Stride() const { return stride_; }
  std::uint32_t VertexCount() const { return vertexCount_; }
  const std::vector<std::uint8_t>& Vertices() const { return vertices_; }
  bool Indexed() const { return indexed_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

 private:
  void AddSequentialIndices(std::uint32_t from, std::uint32_t count);

  bool active_ = false;
  TargetInfo target_;
  PrimitiveClass class_ = PrimitiveClass::Triangles;
  std::uint32_t stride_ = 0, vertexCount_ = 0;
  std::vector<std::uint8_t> vertices_;
  bool indexed_ = false;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint32_t> order_;  // scratch for list order
};

}  // namespace vanta::gpu
