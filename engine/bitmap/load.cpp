// LoadBitmap: a picture file read into an intermediate surface in the bitmap's format, then copied
// into the bitmap (an existing one keeps its size and shows the picture's top-left part; a new
// one takes the picture's size). The loaded bitmap becomes current.
#include <algorithm>

#include "engine/bitmap/bitmap_state.h"
#include "engine/shared/media_file.h"
#include "platform/gfxutil/image_file.h"
#include "vanta/bitmap.h"

namespace vanta {

namespace {

using bitmap::BitmapRecord;
using bitmap::State;

// Reads the picture into a new lockable render target of its own size in `format`; null when the
// file cannot be read or the surface cannot be made.
gpu::Surface* ReadPicture(const char* path, gpu::Format format) {
  gfxutil::ImageInfo info;
  if (!gpu::Succeeded(gfxutil::GetImageInfoFromFile(path, info))) return nullptr;
  gpu::Surface* picture = nullptr;
  if (!gpu::Succeeded(
          State().device->CreateRenderTarget(info.width, info.height, format, true, picture)))
    return nullptr;
  if (!gpu::Succeeded(gfxutil::LoadSurfaceFromFile(picture, nullptr, path, nullptr,
                                                   gfxutil::filter::None, 0, nullptr))) {
    picture->Release();
    return nullptr;
  }
  return picture;
}

void LoadInto(const char* path, int id) {
  bitmap::BitmapState& s = State();
  BitmapRecord* record = s.bitmaps.Find(id);
  gpu::Surface* target = record ? bitmap::SurfaceOf(id, *record) : nullptr;
  const gpu::Format format = target ? target->GetDesc().format : s.defaultFormat;
  gpu::Surface* picture = ReadPicture(path, format);
  if (!picture) {
    RaiseError(bitmap::error::LoadFailed);
    return;
  }
  const gpu::SurfaceDesc size = picture->GetDesc();
  const auto width = static_cast<std::int32_t>(size.width);
  const auto height = static_cast<std::int32_t>(size.height);
  if (record) {
    const gpu::Rect part{0, 0, std::min(width, record->width), std::min(height, record->height)};
    if (target) s.device->StretchRect(picture, &part, target, &part, gpu::TextureFilter::None);
  } else {
    record = bitmap::CreateRecord(id, width, height, format);
    if (record)
      s.device->StretchRect(picture, nullptr, record->surface, nullptr, gpu::TextureFilter::None);
  }
  picture->Release();
  if (record) bitmap::MakeCurrent(id, *record);
}

}  // namespace

void LoadBitmap(const char* fileName, int id) {
  if (static_cast<std::uint32_t>(id) > bitmap::kLargestNumber) {
    RaiseError(bitmap::error::BadNumber);
    return;
  }
  CoreData* core = State().core;
  if (!core || !State().device || !fileName) {
    RaiseError(bitmap::error::LoadFailed);
    return;
  }
  const shared::MediaFile file(core, fileName);
  LoadInto(file.Path(), id);
}

void LoadBitmap(const char* fileName) { LoadBitmap(fileName, 0); }

}  // namespace vanta
