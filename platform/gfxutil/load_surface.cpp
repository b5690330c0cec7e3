// The file-information query and the loads of one surface from a file or another surface.
#include "platform/gfxutil/file_decode.h"
#include "platform/gfxutil/image_file.h"
#include "platform/gfxutil/surface_io.h"

namespace vanta::gfxutil {

gpu::Result GetImageInfoFromFile(const char* path, ImageInfo& info) {
  DecodedFile file;
  const gpu::Result result = DecodePictureFile(path, true, file);
  if (result == gpu::Result::Ok) info = file.info;
  return result;
}

gpu::Result LoadSurfaceFromFile(gpu::Surface* destination, const gpu::Rect* destinationRect,
                                const char* path, const gpu::Rect* sourceRect,
                                std::uint32_t filter, std::uint32_t colourKey, ImageInfo* info) {
  if (!destination) return gpu::Result::InvalidCall;
  DecodedFile file;
  const gpu::Result result = DecodePictureFile(path, false, file);
  if (result != gpu::Result::Ok) return result;
  if (info) *info = file.info;
  return LoadPicture(destination, destinationRect, file.images.front(), sourceRect, filter,
                     colourKey);
}

gpu::Result LoadSurfaceFromSurface(gpu::Surface* destination, const gpu::Rect* destinationRect,
                                   gpu::Surface* source, const gpu::Rect* sourceRect,
                                   std::uint32_t filter, std::uint32_t colourKey) {
  if (!destination || !source) return gpu::Result::InvalidCall;
  Picture picture;
  const gpu::Result result = ReadSurface(source, sourceRect, picture);
  if (result != gpu::Result::Ok) return result;
  return LoadPicture(destination, destinationRect, picture, nullptr, filter, colourKey);
}

}  // namespace vanta::gfxutil
