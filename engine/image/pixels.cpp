// Pixel access: LockImage holds the top level open, WriteImagePixel and ReadImagePixel address
// it by row and column within the level's size (rows a pitch apart), and SetImageTranslucency
// gives every non-zero texel a new alpha.
#include <cstdint>
#include <cstring>

#include "engine/image/image_state.h"
#include "engine/image/texel.h"
#include "vanta/image.h"

namespace vanta {

namespace {

// The locked texel at (row, column), or null when the image is missing, not locked or the place
// lies outside the locked level.
unsigned char* LockedTexel(int id, int row, int column, const char* notLockedMessage) {
  // The pixel read and write share this lookup. A missing image yields null silently, while an
  // unlocked one shows the caller's message.
  image::ImageRecord* record = image::State().images.Find(id);
  if (!record) return nullptr;
  if (!record->locked) {
    ShowRuntimeError(notLockedMessage);
    return nullptr;
  }
  const gpu::SurfaceDesc& desc = record->lockDesc;
  // Bounds come from the locked level's size, not the picture size, so texels beyond the picture
  // inside the level can be reached. Negative values are rejected before the unsigned casts.
  if (row < 0 || column < 0 || static_cast<std::uint32_t>(row) >= desc.height ||
      static_cast<std::uint32_t>(column) >= desc.width)
    return nullptr;
  // The address is bits + row x pitch + column x bytes per pixel. With pitch 512 and 4 bytes per
  // texel, (row 2, column 3) lies 1036 bytes in.
  return static_cast<unsigned char*>(record->lockBits) +
         static_cast<std::ptrdiff_t>(row) * record->lockPitch +
         static_cast<std::ptrdiff_t>(column) * gpu::FormatBytesPerPixel(desc.format);
}

}  // namespace

// Holds the top level of a 2D image open until UnlockImage, saving the pointer, pitch and level
// description that LockedTexel reads. Cube images are refused with the lock-failure message.
void LockImage(int id) {
  image::ImageRecord* record = image::State().images.Find(id);
  if (!record) return;
  // A second lock is refused because the record keeps a single set of lock fields. GetImageData
  // and SetImageTranslucency also skip an image while it is locked.
  if (record->locked) {
    ShowRuntimeError("Failed to lock image for image library as it's already locked");
    return;
  }
  gpu::LockedRect locked;
  if (!record->Texture2D() || !gpu::Succeeded(record->Texture2D()->LockRect(0, locked, nullptr, 0))) {
    ShowRuntimeError("Failed to lock image for image library");
    return;
  }
  record->lockPitch = locked.pitch;
  record->lockBits = locked.bits;
  record->lockDesc = record->Texture2D()->GetLevelDesc(0);
  record->locked = true;
}

// Missing or unlocked images are ignored. Clearing `locked` is what LockedTexel checks, so pixel
// access stops after this, though lockDesc keeps the last description.
void UnlockImage(int id) {
  image::ImageRecord* record = image::State().images.Find(id);
  if (!record || !record->locked) return;
  record->Texture2D()->UnlockRect(0);
  record->locked = false;
  record->lockBits = nullptr;
}

void WriteImagePixel(int id, int row, int column, int alpha, int red, int green, int blue) {
  unsigned char* texel = LockedTexel(
      id, row, column, "Unable to modify texture data for image library as it isn't locked");
  if (!texel) return;
  // Each channel keeps only its low 8 bits, so 300 becomes 44 and -1 becomes 255, before packing
  // as alpha, red, green, blue from the top byte down.
  const auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xFF; };
  // WriteTexel's result is not checked, so a format it does not handle leaves the texel unchanged.
  image::WriteTexel(image::State().images.Find(id)->lockDesc.format, texel,
                    byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue));
}

void ReadImagePixel(int id, int row, int column, int* red, int* green, int* blue) {
  // Null outputs return first. When the texel cannot be found or its format decoded, the outputs
  // keep their values.
  if (!red || !green || !blue) return;
  const unsigned char* texel =
      LockedTexel(id, row, column, "Unable to get texture data for image library as it isn't locked");
  std::uint32_t argb = 0;
  if (!texel || !image::ReadTexel(image::State().images.Find(id)->lockDesc.format, texel, argb))
    return;
  *red = static_cast<int>((argb >> 16) & 0xFF);
  *green = static_cast<int>((argb >> 8) & 0xFF);
  *blue = static_cast<int>(argb & 0xFF);
}

// Replaces the alpha of every texel whose stored bits are not all zero, keeping its colour.
// All-zero texels are left as they are.
void SetImageTranslucency(int id, int alpha) {
  image::ImageRecord* record = image::State().images.Find(id);
  if (!record) return;
  gpu::Texture* texture = record->Texture2D();
  gpu::LockedRect locked;
  // The call is refused while LockImage holds the image, because the same level would be locked
  // twice.
  if (!texture || record->locked || !gpu::Succeeded(texture->LockRect(0, locked, nullptr, 0))) {
    ShowRuntimeError("Failed to lock texture in translucency for image library");
    return;
  }
  const gpu::SurfaceDesc desc = texture->GetLevelDesc(0);
  const int bytes = gpu::FormatBytesPerPixel(desc.format);
  const std::uint32_t newAlpha = (static_cast<std::uint32_t>(alpha) & 0xFF) << 24;
  // The byte-size check ends the loop at once for formats outside 1 to 4 bytes, which would not
  // fit the 32-bit raw value.
  for (std::uint32_t y = 0; bytes >= 1 && bytes <= 4 && y < desc.height; ++y) {
    unsigned char* row = static_cast<unsigned char*>(locked.bits) + std::ptrdiff_t{locked.pitch} * y;
    for (std::uint32_t x = 0; x < desc.width; ++x) {
      unsigned char* texel = row + std::ptrdiff_t{bytes} * x;
      std::uint32_t raw = 0, argb = 0;
      // `raw` only tests for all-zero bits. The colour itself comes from ReadTexel, which fails
      // for unknown formats, and those texels are skipped.
      std::memcpy(&raw, texel, static_cast<std::size_t>(bytes));
      if (raw != 0 && image::ReadTexel(desc.format, texel, argb))
        image::WriteTexel(desc.format, texel, (argb & 0x00FFFFFFu) | newAlpha);
    }
  }
  texture->UnlockRect(0);
}

}  // namespace vanta
