// SaveImage: the picture part of an image's top level to a .bmp, .dib, .jpg, .png or .dds file
// (any other name is written as a bitmap). DDS files are uncompressed unless a compression 1-5
// asks for DXT1-DXT5.
#include "engine/image/image_state.h"
#include "engine/shared/path.h"
#include "platform/gfxutil/image_file.h"
#include "vanta/image.h"

namespace vanta {

namespace {

// Endings are matched ignoring case. Any unlisted ending, .jpeg included, is saved as a bitmap.
gfxutil::FileFormat FormatOfName(const char* name) {
  using shared::EndsWithNoCase;
  if (EndsWithNoCase(name, ".dds")) return gfxutil::FileFormat::Dds;
  if (EndsWithNoCase(name, ".dib")) return gfxutil::FileFormat::Dib;
  if (EndsWithNoCase(name, ".jpg")) return gfxutil::FileFormat::Jpg;
  if (EndsWithNoCase(name, ".png")) return gfxutil::FileFormat::Png;
  return gfxutil::FileFormat::Bmp;
}

// Compression 1-5 indexes DXT1-DXT5, so 3 gives DXT3. Zero or any other value keeps uncompressed
// A8R8G8B8.
gpu::Format DdsFormat(int compression) {
  constexpr gpu::Format Compressed[] = {gpu::format::DXT1, gpu::format::DXT2, gpu::format::DXT3,
                                        gpu::format::DXT4, gpu::format::DXT5};
  return compression >= 1 && compression <= 5 ? Compressed[compression - 1] : gpu::format::A8R8G8B8;
}

// Cube images save their positive-X face. The surface comes back holding a reference the caller
// releases.
gpu::Surface* TopSurface(const image::ImageRecord& record) {
  gpu::Surface* surface = nullptr;
  if (record.cube)
    static_cast<gpu::CubeTexture*>(record.texture)
        ->GetCubeMapSurface(gpu::CubeFace::PositiveX, 0, surface);
  else
    record.Texture2D()->GetSurfaceLevel(0, surface);
  return surface;
}

// The surface converted into a one-level texture of `format`; null when that fails.
gpu::Texture* Converted(gpu::Surface* surface, gpu::Format format) {
  // A one-level texture of the same size receives the surface through the library's default
  // filter. The level reference is dropped either way, and on failure the texture is released, so
  // null leaves nothing to free.
  const gpu::SurfaceDesc desc = surface->GetDesc();
  gpu::Texture* texture = nullptr;
  if (!gpu::Succeeded(image::State().device->CreateTexture(desc.width, desc.height, 1, 0, format,
                                                           gpu::Pool::Managed, texture)))
    return nullptr;
  gpu::Surface* level = nullptr;
  texture->GetSurfaceLevel(0, level);
  const gpu::Result result =
      gfxutil::LoadSurfaceFromSurface(level, nullptr, surface, nullptr, gfxutil::Default, 0);
  level->Release();
  if (gpu::Succeeded(result)) return texture;
  texture->Release();
  return nullptr;
}

bool Save(const char* fileName, const image::ImageRecord& record, int compression) {
  gpu::Surface* surface = TopSurface(record);
  if (!surface) return false;
  const gpu::SurfaceDesc desc = surface->GetDesc();
  // The saved rectangle covers only the picture: uScale 0.78125 on a 128-wide level gives 100
  // columns.
  const gpu::Rect rect{0, 0,
                       static_cast<std::int32_t>(record.uScale * static_cast<float>(desc.width)),
                       static_cast<std::int32_t>(record.vScale * static_cast<float>(desc.height))};
  const gfxutil::FileFormat format = FormatOfName(fileName);
  gpu::Texture* converted = nullptr;
  // DDS goes through a converted copy so the file gets the requested format. The original surface
  // is released at once and replaced by the copy's top level, which the shared release below
  // frees.
  if (format == gfxutil::FileFormat::Dds) {
    converted = Converted(surface, DdsFormat(compression));
    surface->Release();
    surface = nullptr;
    if (!converted) return false;
    converted->GetSurfaceLevel(0, surface);
  }
  const bool ok = gpu::Succeeded(gfxutil::SaveSurfaceToFile(fileName, format, surface, &rect));
  surface->Release();
  // The converted texture is released after its surface, so no reference is left on either path.
  if (converted) converted->Release();
  return ok;
}

}  // namespace

// A null record means FindForCommand has already raised 501 or 502. Any later failure, including a
// null name or no device, raises 500.
void SaveImage(const char* fileName, int id, int compression) {
  const image::ImageRecord* record = image::FindForCommand(id);
  if (!record) return;
  if (!fileName || !image::State().device || !Save(fileName, *record, compression))
    RaiseError(image::error::SaveFailed);
}

// The two-argument form saves DDS files uncompressed.
void SaveImage(const char* fileName, int id) { SaveImage(fileName, id, 0); }

}  // namespace vanta
