// Saving surfaces and textures. DDS keeps the pixels' own format (every level and cube face of a
// texture); the other kinds take 24- or 32-bit colour (32 when the source format has alpha and
// the kind holds it).
#include "platform/gfxutil/dds_format.h"
#include "platform/gfxutil/file_writers.h"
#include "platform/gfxutil/image_file.h"
#include "platform/gfxutil/pixel_rows.h"
#include "platform/gfxutil/surface_io.h"

namespace vanta::gfxutil {
namespace {

// The picture in a format DDS files describe: its own, or 32-bit colour.
Picture Describable(Picture picture) {
  dds::PixelFormat unused;
  if (dds::Describe(picture.format, unused)) return picture;
  return FromArgb(ToArgb(picture), gpu::format::A8R8G8B8);
}

gpu::Result Write(const char* path, const ByteWriter& out) {
  return path && out.WriteTo(path) ? gpu::Result::Ok : gpu::Result::InvalidCall;
}

gpu::Result SaveFlat(const char* path, FileFormat format, const Picture& picture) {
  const ArgbImage image = ToArgb(picture);
  const bool alpha = FormatHasAlpha(picture.format);
  ByteWriter out;
  if (format == FileFormat::Bmp || format == FileFormat::Dib) WriteBmp(image, alpha, out);
  else if (!WriteWithStb(image, alpha, format, out)) return gpu::Result::InvalidCall;
  return Write(path, out);
}

gpu::Result SaveDds(const char* path, std::vector<Picture> pictures, std::uint32_t faces,
                    std::uint32_t levels) {
  for (Picture& picture : pictures) picture = Describable(std::move(picture));
  ByteWriter out;
  if (!WriteDds(pictures, faces, levels, out)) return gpu::Result::InvalidCall;
  return Write(path, out);
}

}  // namespace

gpu::Result SaveSurfaceToFile(const char* path, FileFormat format, gpu::Surface* surface,
                              const gpu::Rect* rect) {
  Picture picture;
  const gpu::Result result = ReadSurface(surface, rect, picture);
  if (result != gpu::Result::Ok) return result;
  if (!IsConvertibleFormat(picture.format)) return gpu::Result::InvalidCall;
  if (format == FileFormat::Dds) return SaveDds(path, {std::move(picture)}, 1, 1);
  return SaveFlat(path, format, picture);
}

gpu::Result SaveTextureToFile(const char* path, FileFormat format, gpu::BaseTexture* texture) {
  if (!texture) return gpu::Result::InvalidCall;
  auto* plain = dynamic_cast<gpu::Texture*>(texture);
  auto* cube = dynamic_cast<gpu::CubeTexture*>(texture);
  if (!plain && !cube) return gpu::Result::InvalidCall;
  const std::uint32_t faces = cube ? 6 : 1;
  const std::uint32_t levels = format == FileFormat::Dds ? texture->GetLevelCount() : 1;
  std::vector<Picture> pictures;
  for (std::uint32_t face = 0; face < faces; ++face) {
    for (std::uint32_t level = 0; level < levels; ++level) {
      gpu::Surface* surface = nullptr;
      gpu::Result result = cube ? cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), level,
                                                          surface)
                                : plain->GetSurfaceLevel(level, surface);
      if (result != gpu::Result::Ok) return result;
      Picture picture;
      result = ReadSurface(surface, nullptr, picture);
      surface->Release();
      if (result != gpu::Result::Ok) return result;
      if (!IsConvertibleFormat(picture.format)) return gpu::Result::InvalidCall;
      pictures.push_back(std::move(picture));
    }
    if (format != FileFormat::Dds) return SaveFlat(path, format, pictures.front());
  }
  return SaveDds(path, std::move(pictures), faces, levels);
}

}  // namespace vanta::gfxutil
