// Volume textures made from picture files: a DDS volume gives its slices, any other picture is
// a volume of one slice. Each slice of the texture is the file's slice at the same relative
// depth, scaled to the texture's width and height and converted to 32-bit colour on the way
// through a plain surface.
#include <algorithm>
#include <cstring>

#include "platform/gfxutil/file_decode.h"
#include "platform/gfxutil/image_file.h"
#include "platform/gfxutil/surface_io.h"

namespace vanta::gfxutil {
namespace {

std::uint32_t SizeOf(std::uint32_t requested, std::uint32_t fromFile) {
  return requested == Default || requested == DefaultNonPow2 || requested == 0 ? fromFile : requested;
}

gpu::Result FillSlice(gpu::Device& device, gpu::VolumeTexture& volume, std::uint32_t slice, const Picture& picture,
                      const TextureRequest& request) {
  const gpu::VolumeDesc desc = volume.GetLevelDesc(0);
  gpu::Surface* surface = nullptr;
  gpu::Result result =
      device.CreateOffscreenPlainSurface(desc.width, desc.height, desc.format, gpu::Pool::SystemMem, surface);
  if (result != gpu::Result::Ok) return result;
  result = LoadPicture(surface, nullptr, picture, nullptr, request.filter, request.colourKey);
  gpu::LockedRect rows;
  if (result == gpu::Result::Ok) result = surface->LockRect(rows, nullptr, 0);
  if (result == gpu::Result::Ok) {
    const gpu::Box box{0, 0, desc.width, desc.height, slice, slice + 1};
    gpu::LockedBox target;
    result = volume.LockBox(0, target, &box, 0);
    if (result == gpu::Result::Ok) {
      for (std::uint32_t y = 0; y < desc.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(target.bits) + std::size_t{y} * target.rowPitch,
                    static_cast<const std::uint8_t*>(rows.bits) + std::size_t{y} * rows.pitch, std::size_t{desc.width} * 4);
      volume.UnlockBox(0);
    }
    surface->UnlockRect();
  }
  surface->Release();
  return result;
}

}  // namespace

gpu::Result CreateVolumeTextureFromFile(gpu::Device& device, const char* path, const TextureRequest& request,
                                        std::uint32_t depth, ImageInfo* info, gpu::VolumeTexture*& texture) {
  texture = nullptr;
  DecodedFile file;
  gpu::Result result = DecodePictureFile(path, false, file);
  if (result != gpu::Result::Ok) return result;
  if (info) *info = file.info;
  const std::uint32_t slices = SizeOf(depth, file.slices);
  gpu::VolumeTexture* made = nullptr;
  result = device.CreateVolumeTexture(SizeOf(request.width, file.info.width), SizeOf(request.height, file.info.height),
                                      slices, 1, 0, gpu::format::A8R8G8B8, gpu::Pool::Managed, made);
  if (result != gpu::Result::Ok) return result;
  for (std::uint32_t z = 0; z < slices && result == gpu::Result::Ok; ++z) {
    const std::uint32_t from = static_cast<std::uint32_t>(std::uint64_t{z} * file.slices / slices);
    result = FillSlice(device, *made, z, file.images[std::min<std::size_t>(from, file.images.size() - 1)], request);
  }
  if (result != gpu::Result::Ok) {
    made->Release();
    return result;
  }
  texture = made;
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
