// Image pixels to and from memory blocks (see image_data.h).
#include "engine/image/image_data.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/memory_service.h"
#include "engine/image/image_state.h"

namespace vanta::image {

// Mode 1 reads the top level of a 2D image into a newly allocated block of packed rows. Any other
// mode only passes `buffer` to core::Free and returns, so a mode-1 call is paired with a later
// call that hands the same buffer back.
void GetImageData(int id, int& width, int& height, int& depth, unsigned char*& buffer,
                  std::size_t& size, int mode) {
  if (mode != 1) {
    core::Free(buffer);
    return;
  }
  // A missing image returns here and leaves every output as the caller passed it.
  ImageRecord* record = State().images.Find(id);
  if (!record) return;
  gpu::Texture* texture = record->Texture2D();
  const gpu::SurfaceDesc top = TopLevelDesc(*record);
  // The copy is clipped to the smaller of the picture size and the top-level size. For a 100 x 60
  // picture in a 128 x 64 texture this gives 100 x 60.
  width = std::min(record->width, static_cast<std::int32_t>(top.width));
  height = std::min(record->height, static_cast<std::int32_t>(top.height));
  depth = record->depth;
  buffer = nullptr;
  // Size 1 with a null buffer is the answer whenever the lock below is not taken: no 2D texture, a
  // format without a byte size, an empty picture, an image held by LockImage, or a refused lock.
  size = 1;
  const std::size_t bytes = static_cast<std::size_t>(gpu::FormatBytesPerPixel(top.format));
  const gpu::Rect rect{0, 0, width, height};
  gpu::LockedRect locked;
  if (!texture || bytes == 0 || width <= 0 || height <= 0 || record->locked ||
      !gpu::Succeeded(texture->LockRect(0, locked, &rect, gpu::lock::ReadOnly)))
    return;
  // Rows are packed back to back in the block, while texture rows sit a pitch apart, so each row
  // is copied on its own. At 4 bytes per pixel and width 100, a row is 400 bytes whatever the
  // pitch.
  const std::size_t rowBytes = bytes * static_cast<std::size_t>(width);
  buffer = core::Allocate<unsigned char>(rowBytes * static_cast<std::size_t>(height));
  if (buffer) {
    for (int y = 0; y < height; ++y)
      std::memcpy(buffer + rowBytes * static_cast<std::size_t>(y),
                  static_cast<const unsigned char*>(locked.bits) + std::ptrdiff_t{locked.pitch} * y,
                  rowBytes);
    // If allocation fails, the buffer stays null and size stays 1, but the texture is still
    // unlocked below.
    size = rowBytes * static_cast<std::size_t>(height);
  }
  texture->UnlockRect(0);
}

void SetImageData(int id, int width, int height, int depth, const unsigned char* data,
                  std::size_t size) {
  // Only depths 16 and 32 are accepted. They map below to A1R5G5B5 and A8R8G8B8, whose texel sizes
  // equal depth / 8.
  if (!ValidNumber(id) || !data || width <= 0 || height <= 0 || (depth != 16 && depth != 32))
    return;
  // The size is worked out in 64 bits so it cannot wrap before the comparison with `size`. For
  // example, 200 x 100 at depth 32 needs 80000 bytes.
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(depth / 8);
  if (rowBytes * static_cast<std::uint64_t>(height) > size) return;
  // An existing image of another size or depth, or a cube image, is removed so that the lookup
  // below falls through to CreateImage. A matching image is written in place and keeps its
  // texture.
  if (const ImageRecord* old = State().images.Find(id);
      old && (old->width != width || old->height != height || old->depth != depth || !old->Texture2D()))
    RemoveImage(id);
  gpu::Texture* texture = nullptr;
  if (const ImageRecord* record = State().images.Find(id)) {
    texture = record->Texture2D();
  } else {
    texture = CreateImage(id, width, height, 0,
                          depth == 16 ? gpu::format::A1R5G5B5 : gpu::format::A8R8G8B8);
  }
  gpu::LockedRect locked;
  // The whole top level is locked. Rows are written a pitch apart, while the source rows are read
  // rowBytes apart.
  if (!texture || !gpu::Succeeded(texture->LockRect(0, locked, nullptr, 0))) return;
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<unsigned char*>(locked.bits) + std::ptrdiff_t{locked.pitch} * y,
                data + rowBytes * static_cast<std::uint64_t>(y), static_cast<std::size_t>(rowBytes));
  texture->UnlockRect(0);
  // Sprites are told only after the unlock, so they see the new pixels and any new texture.
  NotifySprites();
}

}  // namespace vanta::image
