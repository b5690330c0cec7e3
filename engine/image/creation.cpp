// Empty images (CreateImage, render-target images included) and the resize that remakes an
// image as a power-of-two texture with the picture stretched over it.
#include <memory>

#include "engine/image/image_state.h"
#include "platform/gfxutil/image_file.h"

namespace vanta::image {

int NextPowerOfTwo(int value) {
  for (int p = 1; p <= 4096; p *= 2)
    if (p >= value) return p;
  return value;
}

gpu::Texture* CreateImage(int id, int width, int height, std::uint32_t usage, gpu::Format format) {
  ImageState& s = State();
  gpu::Texture* texture = nullptr;
  if (s.device && width > 0 && height > 0) {
    s.device->CreateTexture(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                            1, usage, format == gpu::format::Unknown ? s.imageFormat : format,
                            usage == 0 ? gpu::Pool::Managed : gpu::Pool::Default, texture);
  }
  if (!texture) {
    ShowRuntimeError("Failed to create new image");
    return nullptr;
  }
  // One record per number: an image already there goes first.
  RemoveImage(id);
  auto record = std::make_unique<ImageRecord>();
  const gpu::SurfaceDesc top = texture->GetLevelDesc(0);
  record->texture = texture;
  record->width = width;
  record->height = height;
  record->depth = gpu::FormatBits(top.format);
  record->uScale = ScaleOf(width, top.width);
  record->vScale = ScaleOf(height, top.height);
  s.images.Add(id, std::move(record));
  NotifySprites();
  return texture;
}

namespace {

bool IsPowerOfTwo(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// The rectangle of the top level the picture covers.
gpu::Rect PictureRect(const ImageRecord& record, const gpu::SurfaceDesc& top) {
  return {0, 0, static_cast<std::int32_t>(record.uScale * static_cast<float>(top.width)),
          static_cast<std::int32_t>(record.vScale * static_cast<float>(top.height))};
}

}  // namespace

void ResizeImageToPowerOfTwo(int id, int width, int height) {
  ImageState& s = State();
  ImageRecord* record = s.images.Find(id);
  if (!record || !record->Texture2D() || !s.device) return;
  const gpu::SurfaceDesc top = TopLevelDesc(*record);
  if (IsPowerOfTwo(top.width) && IsPowerOfTwo(top.height) && record->uScale == 1.0f &&
      record->vScale == 1.0f)
    return;

  // The picture is copied out, the image made anew and the copy stretched over it.
  const gpu::Rect picture = PictureRect(*record, top);
  const int pictureWidth = record->width, pictureHeight = record->height;
  gpu::Texture* copy = nullptr;
  if (!gpu::Succeeded(s.device->CreateTexture(static_cast<std::uint32_t>(picture.right),
                                              static_cast<std::uint32_t>(picture.bottom), 1, 0,
                                              top.format, gpu::Pool::Managed, copy)))
    return;
  gpu::Surface* from = nullptr;
  gpu::Surface* to = nullptr;
  record->Texture2D()->GetSurfaceLevel(0, from);
  copy->GetSurfaceLevel(0, to);
  gfxutil::LoadSurfaceFromSurface(to, nullptr, from, &picture, gfxutil::filter::None, 0);
  from->Release();

  if (gpu::Texture* remade = CreateImage(id, width, height)) {
    gpu::Surface* target = nullptr;
    remade->GetSurfaceLevel(0, target);
    gfxutil::LoadSurfaceFromSurface(target, nullptr, to, nullptr, gfxutil::Default, 0);
    target->Release();
    ImageRecord* again = s.images.Find(id);
    again->width = pictureWidth;
    again->height = pictureHeight;
    again->uScale = again->vScale = 1.0f;
  }
  to->Release();
  copy->Release();
}

}  // namespace vanta::image
