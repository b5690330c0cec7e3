// Image targets of cameras.
#include "engine/camera/render_target.h"

#include <algorithm>
#include <cstring>

#include "engine/display/services.h"
#include "engine/image/services.h"
#include "engine/shared/release.h"

namespace vanta::camera {

namespace {

gpu::Texture* ImageTexture(std::int32_t image) {
  // The cast yields null when the image module's object for that number is not a texture, which
  // BindTarget treats as a missing image.
  return dynamic_cast<gpu::Texture*>(image::GetImageTexture(image));
}

// The shared depth surface, grown to hold width x height (it never shrinks, so every image
// camera keeps fitting).
bool ReachSharedDepth(gpu::Device& device, std::uint32_t width, std::uint32_t height) {
  CameraState& s = State();
  if (s.sharedDepth && s.sharedDepthWidth >= width && s.sharedDepthHeight >= height) return true;
  width = std::max(width, s.sharedDepthWidth);
  // Grown to cover both sizes, e.g. a 512 x 256 surface and a 256 x 512 request give 512 x 512.
  height = std::max(height, s.sharedDepthHeight);
  gpu::DisplayMode mode;
  device.GetDisplayMode(mode);
  // The depth format is chosen to suit the display mode's format; Unknown means none fits.
  const gpu::Format format = display::FindDepthFormat(mode.format);
  gpu::Surface* depth = nullptr;
  if (format == gpu::format::Unknown ||
      !gpu::Succeeded(device.CreateDepthStencilSurface(width, height, format, depth)))
    return false;
  // The old surface is released only after the new one exists, so a failure keeps the old one and
  // its size.
  shared::ReleaseAndClear(s.sharedDepth);
  s.sharedDepth = depth;
  s.sharedDepthWidth = width;
  s.sharedDepthHeight = height;
  return true;
}

// Type 1: the frame in the camera's render target goes into its image, black made transparent.
void CopyKeyed(gpu::Device& device, const ImageTarget& target, gpu::Texture& image) {
  gpu::Surface* rendered = nullptr;
  gpu::Surface* copy = nullptr;
  const auto width = static_cast<std::uint32_t>(target.width),
             height = static_cast<std::uint32_t>(target.height);
  // The render target's pixels are read back into a system-memory surface of the same size before
  // they are read.
  if (gpu::Succeeded(target.renderTexture->GetSurfaceLevel(0, rendered)) &&
      gpu::Succeeded(device.CreateOffscreenPlainSurface(width, height, gpu::format::A8R8G8B8,
                                                        gpu::Pool::SystemMem, copy)) &&
      gpu::Succeeded(device.GetRenderTargetData(rendered, copy))) {
    gpu::LockedRect from, to;
    if (gpu::Succeeded(copy->LockRect(from, nullptr, gpu::lock::ReadOnly))) {
      if (gpu::Succeeded(image.LockRect(0, to, nullptr, 0))) {
        for (std::uint32_t y = 0; y < height; ++y) {
          const auto* in = reinterpret_cast<const std::uint32_t*>(
              static_cast<const std::uint8_t*>(from.bits) + y * from.pitch);
          auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to.bits) +
                                                       y * to.pitch);
          for (std::uint32_t x = 0; x < width; ++x)
            out[x] = (in[x] & 0xFFFFFFu) == 0 ? 0u : in[x] | 0xFF000000u;
        }
        image.UnlockRect(0);
      }
      copy->UnlockRect();
    }
  }
  // Both surfaces are released whether or not the copy succeeded.
  shared::ReleaseAndClear(copy);
  shared::ReleaseAndClear(rendered);
}

gpu::Surface* BackBuffer() {
  CoreData* core = State().core;
  return core ? static_cast<gpu::Surface*>(core->BackBufferSurface) : nullptr;
}

gpu::Viewport SizeOf(gpu::Surface* surface) {
  gpu::Viewport size;
  if (surface) {
    const gpu::SurfaceDesc desc = surface->GetDesc();
    size.width = desc.width;
    size.height = desc.height;
  }
  return size;
}

}  // namespace

bool MakeImageTarget(CameraRecord& camera, const ImageTarget& wanted) {
  gpu::Device* device = Device();
  if (!device) return false;
  const auto width = static_cast<std::uint32_t>(wanted.width),
             height = static_cast<std::uint32_t>(wanted.height);
  // Sizes must be positive and the shared depth must fit them before anything is made.
  if (wanted.width <= 0 || wanted.height <= 0 || !ReachSharedDepth(*device, width, height))
    return false;
  ImageTarget made = wanted;
  // Not drawn yet, so the first bind does not copy an empty frame into the image.
  made.drawn = false;
  // Type 1 draws into a texture of its own and keeps the image a plain texture that CopyKeyed
  // fills; other types draw straight into the image, made as a render target.
  if (wanted.type == 1) {
    if (!gpu::Succeeded(device->CreateTexture(width, height, 1, gpu::usage::RenderTarget,
                                              gpu::format::A8R8G8B8, gpu::Pool::Default,
                                              made.renderTexture)))
      return false;
    if (!image::CreateImage(wanted.image, wanted.width, wanted.height, 0, gpu::format::A8R8G8B8)) {
      // The texture is released when the image cannot be made, so no half-built target is left.
      shared::ReleaseAndClear(made.renderTexture);
      return false;
    }
  } else {
    gpu::Surface* back = BackBuffer();
    // Type 2, or no known back buffer, uses A8R8G8B8; otherwise the image takes the back buffer's
    // format.
    const gpu::Format format = wanted.type == 2 || !back ? gpu::format::A8R8G8B8
                                                          : back->GetDesc().format;
    if (!image::CreateImage(wanted.image, wanted.width, wanted.height, gpu::usage::RenderTarget,
                            format))
      return false;
  }
  // The old target is released only once the new one is made, so a failure leaves the camera as it
  // was.
  ReleaseImageTarget(camera);
  camera.target = made;
  // The viewport now covers the whole target, keeping its depth range.
  camera.viewport = {0, 0, width, height, camera.viewport.minZ, camera.viewport.maxZ};
  return true;
}

void ReleaseImageTarget(CameraRecord& camera) { shared::ReleaseAndClear(camera.target.renderTexture); }

void ReleaseSharedDepth() {
  CameraState& s = State();
  shared::ReleaseAndClear(s.sharedDepth);
  s.sharedDepthWidth = s.sharedDepthHeight = 0;
}

gpu::Viewport BindTarget(CameraRecord& camera) {
  CameraState& s = State();
  gpu::Device* device = Device();
  ImageTarget& target = camera.target;
  if (target.image < 1) {
    BindScreen();
    return SizeOf(BackBuffer());
  }
  gpu::Texture* image = ImageTexture(target.image);
  // A missing image, a missing type-1 texture or a missing shared depth (as after a device
  // refresh) makes the target again from its stored settings; a copy is passed because
  // MakeImageTarget overwrites camera.target.
  if (!image || (target.type == 1 && !target.renderTexture) || !s.sharedDepth) {
    const ImageTarget wanted = target;
    if (!MakeImageTarget(camera, wanted)) {
      BindScreen();
      return SizeOf(BackBuffer());
    }
    image = ImageTexture(target.image);
  }
  // For type 1 the previous frame is copied in before this one draws, so the image shows the frame
  // before.
  if (target.type == 1 && target.drawn) CopyKeyed(*device, target, *image);
  gpu::Texture* drawnInto = target.type == 1 ? target.renderTexture : image;
  gpu::Surface* surface = nullptr;
  drawnInto->GetSurfaceLevel(0, surface);
  device->SetRenderTarget(0, surface);
  // Every image target draws with the shared depth surface, which ReachSharedDepth keeps large
  // enough.
  device->SetDepthStencilSurface(s.sharedDepth);
  // targetBound tells BindScreen that the screen's surfaces must be restored.
  s.targetBound = true;
  target.drawn = true;
  const gpu::Viewport size = SizeOf(surface);
  shared::ReleaseAndClear(surface);
  return size;
}

void BindScreen() {
  CameraState& s = State();
  gpu::Device* device = Device();
  // Does nothing while the screen is bound, so it can be called before every camera.
  if (!s.targetBound || !device || !s.core) return;
  device->SetRenderTarget(0, static_cast<gpu::Surface*>(s.core->BackBufferSurface));
  device->SetDepthStencilSurface(static_cast<gpu::Surface*>(s.core->DepthSurface));
  s.targetBound = false;
}

}  // namespace vanta::camera
