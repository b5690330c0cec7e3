// Vertex input of a GL draw: which buffer, stride, offset and instance step each vertex stream
// reads, the checks that a draw from buffers stays inside them, and a cache of the attribute
// pointers GL holds so that a draw changes them only where it needs others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gpu/device_state.h"
#include "platform/gpu/renderer_layout.h"

namespace vanta::gpu {

struct StreamBinding {
  std::uint32_t buffer = 0, stride = 0;
  std::size_t offset = 0;
  std::uint32_t divisor = 0;  // 0: one element a vertex; n: one element every n instances
  bool operator==(const StreamBinding&) const = default;
};
using StreamBindings = std::array<StreamBinding, MaxStreams>;

// The streams a draw from buffers reads, and how many times it draws its geometry.
struct BufferStreams {
  StreamBindings bindings;
  std::uint32_t instances = 1;
};

// The buffer streams of the state for `layout`; nothing when a stream the layout reads has no
// buffer or a stride too short for its elements. Instances count only for indexed draws, as
// on the device this one is shaped after.
std::optional<BufferStreams> BufferStreamsOf(const DeviceState& state, const VertexLayout& layout,
                                             bool indexed);
// Whether every stream holds what vertices first ... last (and the instances) read.
bool StreamsHold(const DeviceState& state, const VertexLayout& layout,
                 const BufferStreams& streams, std::int64_t first, std::int64_t last);

class VertexInputCache {
 public:
  void Bind(const VertexLayout& layout, const StreamBindings& streams);
  void Invalidate() { known_ = false; }

 private:
  bool known_ = false;
  std::uint64_t layout_ = 0;
  StreamBindings streams_{};
  std::uint32_t enabled_ = 0;  // bit per attribute location
  std::array<std::uint32_t, attribute::Count> divisors_{};
};

}  // namespace vanta::gpu
