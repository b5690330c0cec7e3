#include "platform/gpu/renderer_vertex_input.h"

#include <epoxy/gl.h>

#include "platform/gpu/buffers.h"

namespace vanta::gpu {

std::optional<BufferStreams> BufferStreamsOf(const DeviceState& state, const VertexLayout& layout,
                                             bool indexed) {
  BufferStreams streams;
  const std::uint32_t geometry = state.streams[0].frequency;
  const bool instancing = indexed && (geometry & streamsource::IndexedData);
  if (instancing) streams.instances = geometry & streamsource::CountMask;
  for (std::uint32_t n = 0; n < MaxStreams; ++n) {
    if (!(layout.streams & (1u << n))) continue;
    const StreamSource& source = state.streams[n];
    if (!source.buffer || source.stride == 0 || layout.extent[n] > source.stride)
      return std::nullopt;
    StreamBinding& binding = streams.bindings[n];
    binding.buffer = static_cast<GlVertexBuffer*>(source.buffer)->GlName();
    binding.stride = source.stride;
    binding.offset = source.offset;
    if (instancing && (source.frequency & streamsource::InstanceData))
      binding.divisor = source.frequency & streamsource::CountMask;
  }
  return streams;
}

bool StreamsHold(const DeviceState& state, const VertexLayout& layout,
                 const BufferStreams& streams, std::int64_t first, std::int64_t last) {
  if (first < 0) return false;
  for (std::uint32_t n = 0; n < MaxStreams; ++n) {
    if (!(layout.streams & (1u << n))) continue;
    const StreamBinding& binding = streams.bindings[n];
    const std::uint64_t lastElement =
        binding.divisor ? (std::uint64_t{streams.instances} - 1) / binding.divisor
                        : static_cast<std::uint64_t>(last);
    const std::uint64_t end = binding.offset + lastElement * binding.stride + layout.extent[n];
    if (end > state.streams[n].buffer->Length()) return false;
  }
  return true;
}

void VertexInputCache::Bind(const VertexLayout& layout, const StreamBindings& streams) {
  if (known_ && layout_ == layout.id) {
    bool same = true;
    for (std::uint32_t n = 0; n < MaxStreams && same; ++n)
      same = !(layout.streams & (1u << n)) || streams[n] == streams_[n];
    if (same) return;
  }
  std::uint32_t enabled = 0;
  for (const VertexAttribute& a : layout.attributes) {
    const StreamBinding& stream = streams[a.stream];
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
    glVertexAttribPointer(a.location, a.size, a.type, a.normalised ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(stream.stride),
                          reinterpret_cast<const void*>(stream.offset + a.offset));
    if (!known_ || divisors_[a.location] != stream.divisor) {
      glVertexAttribDivisor(a.location, stream.divisor);
      divisors_[a.location] = stream.divisor;
    }
    enabled |= 1u << a.location;
  }
  for (std::uint32_t location = 0; location < attribute::Count; ++location) {
    const std::uint32_t bit = 1u << location;
    if (known_ && (enabled & bit) == (enabled_ & bit)) continue;
    if (enabled & bit) {
      glEnableVertexAttribArray(location);
    } else {
      glDisableVertexAttribArray(location);
    }
  }
  enabled_ = enabled;
  layout_ = layout.id;
  streams_ = streams;
  known_ = true;
}

}  // namespace vanta::gpu
