#include "platform/gfxutil/mesh_indices.h"

#include <algorithm>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/byte_writer.h"

namespace vanta::gfxutil {
namespace {

std::size_t IndexBytes(gpu::Format format) {
  if (format == gpu::format::INDEX16) return 2;
  return format == gpu::format::INDEX32 ? 4 : 0;
}

}  // namespace

gpu::Format IndexFormatFor(std::uint32_t vertexCount) {
  return vertexCount <= 0xFFFF ? gpu::format::INDEX16 : gpu::format::INDEX32;
}

gpu::Result ReadIndices(std::span<const std::uint8_t> bytes, gpu::Format format,
                        std::vector<std::uint32_t>& indices) {
  const std::size_t width = IndexBytes(format);
  if (width == 0 || bytes.size() % width != 0) return gpu::Result::InvalidCall;
  ByteReader reader(bytes);
  std::vector<std::uint32_t> read(bytes.size() / width);
  for (std::uint32_t& index : read) index = width == 2 ? reader.U16() : reader.U32();
  indices = std::move(read);
  return gpu::Result::Ok;
}

gpu::Result WriteIndices(std::span<const std::uint32_t> indices, gpu::Format format,
                         std::vector<std::uint8_t>& bytes) {
  const std::size_t width = IndexBytes(format);
  if (width == 0) return gpu::Result::InvalidCall;
  if (width == 2 && std::any_of(indices.begin(), indices.end(),
                                [](std::uint32_t i) { return i > 0xFFFF; }))
    return gpu::Result::InvalidCall;
  ByteWriter writer;
  writer.bytes.reserve(indices.size() * width);
  for (const std::uint32_t index : indices) width == 2 ? writer.U16(index) : writer.U32(index);
  bytes = std::move(writer.bytes);
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
