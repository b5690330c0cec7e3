// The memory-block pixel services: a bitmap's rows handed out back to back, and rows put back
// into a bitmap. Writes never pass the surface: the data must hold every row it claims, rows
// and row lengths are cut to the surface, and data of another depth than the surface's is
// refused.
#include <algorithm>
#include <cstring>

#include "engine/bitmap/bitmap_state.h"
#include "engine/bitmap/locked_bitmap.h"
#include "engine/bitmap/module.h"
#include "engine/core/memory_service.h"

namespace vanta::bitmap {

namespace {

// The format a bitmap made from data of `depth` bits takes: the default when it has that depth.
gpu::Format FormatForDepth(int depth) {
  if (gpu::FormatBits(State().defaultFormat) == depth) return State().defaultFormat;
  return depth == 16 ? gpu::format::R5G6B5 : gpu::format::A8R8G8B8;
}

}  // namespace

void GetBitmapData(int id, int& width, int& height, int& depth, unsigned char*& buffer,
                   std::size_t& size, int mode) {
  if (mode != 1) {
    core::Free(buffer);
    return;
  }
  if (static_cast<std::uint32_t>(id) > kLargestNumber) return;
  const BitmapRecord* record = State().bitmaps.Find(id);
  if (!record) return;
  width = record->width;
  height = record->height;
  depth = record->depth;
  buffer = nullptr;
  size = 0;
  const LockedBitmap pixels(SurfaceOf(id, *record), {0, 0, width, height}, gpu::lock::ReadOnly);
  if (!pixels.Ready()) return;
  const std::size_t rowBytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(pixels.PixelBytes());
  const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
  buffer = core::Allocate<unsigned char>(bytes);
  if (!buffer) return;
  for (int y = 0; y < height; ++y)
    std::memcpy(buffer + static_cast<std::size_t>(y) * rowBytes, pixels.Row(y), rowBytes);
  size = bytes;
}

void SetBitmapData(int id, int width, int height, int depth, const unsigned char* data,
                   std::size_t size) {
  if (id < 0 || static_cast<std::uint32_t>(id) > kLargestNumber || !data || width < 1 ||
      height < 1 || (depth != 16 && depth != 32))
    return;
  const std::uint64_t rowBytes = std::uint64_t{static_cast<std::uint32_t>(width)} *
                                 static_cast<std::uint32_t>(depth / 8);
  if (rowBytes * static_cast<std::uint32_t>(height) > size) return;
  BitmapRecord* record = State().bitmaps.Find(id);
  if (id > 0 && (!record || record->width != width || record->height != height ||
                 record->depth != depth))
    record = CreateRecord(id, width, height, FormatForDepth(depth));
  if (!record) return;
  gpu::Surface* surface = SurfaceOf(id, *record);
  if (!surface || gpu::FormatBits(surface->GetDesc().format) != depth) return;
  const int rows = std::min(height, record->height);
  const LockedBitmap pixels(surface, {0, 0, record->width, rows});
  if (!pixels.Ready()) return;
  const std::size_t copyBytes = static_cast<std::size_t>(
      std::min<std::uint64_t>(rowBytes, std::uint64_t{static_cast<std::uint32_t>(record->width)} *
                                            static_cast<std::uint32_t>(pixels.PixelBytes())));
  for (int y = 0; y < rows; ++y)
    std::memcpy(pixels.Row(y), data + static_cast<std::size_t>(y) * rowBytes, copyBytes);
}

}  // namespace vanta::bitmap
