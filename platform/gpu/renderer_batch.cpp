// The batch of draws from memory (see renderer_batch.h).
#include "platform/gpu/renderer_batch.h"

#include <cstring>

#include "platform/gpu/buffers.h"

namespace vanta::gpu {
namespace {

// Batches send themselves before they grow past this (the streaming buffer's size).
constexpr std::size_t kBatchBytes = 4u << 20;
constexpr std::size_t kBatchIndices = 1u << 20;

}  // namespace

bool DrawBatch::Matches(const TargetInfo& target, PrimitiveClass primitiveClass,
                        std::uint32_t stride) const {
  return active_ && class_ == primitiveClass && stride_ == stride && target_ == target;
}

bool DrawBatch::Fits(std::size_t vertexBytes, std::size_t indexCount) const {
  return vertices_.size() + vertexBytes <= kBatchBytes &&
         indices_.size() + indexCount <= kBatchIndices;
}

void DrawBatch::Start(const TargetInfo& target, PrimitiveClass primitiveClass,
                      std::uint32_t stride) {
  Clear();
  active_ = true;
  target_ = target;
  class_ = primitiveClass;
  stride_ = stride;
}

void DrawBatch::AddSequentialIndices(std::uint32_t from, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) indices_.push_back(from + i);
}

void DrawBatch::AppendVertices(PrimitiveType type, std::uint32_t primitives,
                               const std::uint8_t* vertices) {
  const std::uint32_t first = vertexCount_;
  const std::uint32_t count = VertexCountOf(type, primitives);
  vertices_.insert(vertices_.end(), vertices, vertices + std::size_t{count} * stride_);
  vertexCount_ += count;
  if (IsListType(type)) {
    if (indexed_) AddSequentialIndices(first, count);
    return;
  }
  // Strips and fans keep their vertices and reach list order through indices, so no corner is
  // copied or shaded twice.
  if (!indexed_) {
    AddSequentialIndices(0, first);
    indexed_ = true;
  }
  order_.clear();
  AppendListOrder(type, primitives, order_);
  for (std::uint32_t position : order_) indices_.push_back(first + position);
}

void DrawBatch::AppendIndexed(PrimitiveType type, std::uint32_t primitives,
                              const std::uint8_t* indices, std::uint32_t indexBytes,
                              std::uint32_t minIndex, std::uint32_t vertexCount,
                              const std::uint8_t* vertices) {
  if (!indexed_) {
    AddSequentialIndices(0, vertexCount_);
    indexed_ = true;
  }
  const std::uint32_t base = vertexCount_;
  const std::uint8_t* from = vertices + std::size_t{minIndex} * stride_;
  vertices_.insert(vertices_.end(), from, from + std::size_t{vertexCount} * stride_);
  vertexCount_ += vertexCount;
  order_.clear();
  AppendListOrder(type, primitives, order_);
  for (std::uint32_t position : order_) {
    indices_.push_back(ReadIndex(indices + std::size_t{position} * indexBytes, indexBytes) -
                       minIndex + base);
  }
}

void DrawBatch::Clear() {
  active_ = false;
  vertices_.clear();
  indices_.clear();
  indexed_ = false;
  vertexCount_ = 0;
}

}  // namespace vanta::gpu
