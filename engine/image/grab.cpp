// GetImage: a rectangle of the current drawing surface (the screen or a bitmap) into an image.
// Types 0 and 1 apply the colour key, 2 and 3 do not; types 0 and 2 then remake the image as a
// power-of-two texture.
#include "engine/image/image_state.h"
#include "platform/gfxutil/image_file.h"
#include "vanta/image.h"

namespace vanta {

void GetImage(int id, int left, int top, int right, int bottom, int type) {
  using namespace image;
  ImageState& s = State();
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return;
  }
  if (left >= right || top >= bottom || left < 0 || top < 0) {
    RaiseError(error::BadRectangle);
    return;
  }
  auto* source = static_cast<gpu::Surface*>(s.core ? s.core->CurrentSurface : nullptr);
  if (!source) {
    RaiseError(error::SaveFailed);
    return;
  }
  const gpu::SurfaceDesc sourceDesc = source->GetDesc();
  if (static_cast<std::uint32_t>(right) > sourceDesc.width ||
      static_cast<std::uint32_t>(bottom) > sourceDesc.height) {
    RaiseError(error::BadRectangle);
    return;
  }

  const int width = right - left, height = bottom - top;
  if (const ImageRecord* old = s.images.Find(id);
      old && (old->width != width || old->height != height || !old->Texture2D()))
    RemoveImage(id);
  if (!s.images.Contains(id) && !CreateImage(id, width, height)) {
    RaiseError(error::SaveFailed);
    return;
  }
  ImageRecord& record = *s.images.Find(id);
  const gpu::SurfaceDesc level = TopLevelDesc(record);
  const bool stretch = type == 0 && (level.width != static_cast<std::uint32_t>(width) ||
                                     level.height != static_cast<std::uint32_t>(height));
  const gpu::Rect sourceRect{left, top, right, bottom};
  const gpu::Rect destinationRect{0, 0, width, height};
  gpu::Surface* destination = nullptr;
  record.Texture2D()->GetSurfaceLevel(0, destination);
  gfxutil::LoadSurfaceFromSurface(destination, stretch ? nullptr : &destinationRect, source,
                                  &sourceRect, stretch ? gfxutil::Default : gfxutil::filter::None,
                                  type <= 1 ? s.colourKey : 0);
  destination->Release();
  record.uScale = stretch ? 1.0f : ScaleOf(width, level.width);
  record.vScale = stretch ? 1.0f : ScaleOf(height, level.height);

  if (type == 0 || type == 2) ResizeImageToPowerOfTwo(id, NextPowerOfTwo(width), NextPowerOfTwo(height));
}

void GetImage(int id, int left, int top, int right, int bottom) {
  GetImage(id, left, top, right, bottom, 0);
}

}  // namespace vanta
