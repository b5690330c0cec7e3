// The image module: numbered textures loaded from picture files, grabbed from the drawing
// surface or made empty, shared by the sprite renderer and the 3D modules. This file holds the
// module's state and entries: construction takes the device, PassCoreData picks the texture
// format new images use, and a device refresh lets every image go (programs load them again).
#include "engine/image/module.h"

#include <array>

#include "engine/core/errors.h"
#include "engine/display/services.h"
#include "engine/image/image_data.h"
#include "engine/image/image_state.h"
#include "engine/shared/media_data.h"

namespace vanta::image {

namespace {

ImageState state;

// Tried in this order when the format matching the screen cannot be a texture.
constexpr std::array<gpu::Format, 12> FallbackFormats = {
    gpu::format::A8R8G8B8, gpu::format::X8R8G8B8, gpu::format::A1R5G5B5, gpu::format::A2B10G10R10,
    gpu::format::A4R4G4B4, gpu::format::A8R3G3B2, gpu::format::R8G8B8,   gpu::format::R5G6B5,
    gpu::format::X1R5G5B5, gpu::format::R3G3B2,   gpu::format::X4R4G4B4, gpu::format::G16R16};

gpu::Format ChooseImageFormat() {
  gpu::Format screen = gpu::format::X8R8G8B8;
  if (state.core && state.core->CurrentSurface)
    screen = static_cast<gpu::Surface*>(state.core->CurrentSurface)->GetDesc().format;
  const gpu::Format wanted =
      gpu::FormatBits(screen) == 16 ? gpu::format::A1R5G5B5 : gpu::format::A8R8G8B8;
  if (!state.direct3D) return wanted;
  const auto accepted = [screen](gpu::Format f) {
    return gpu::Succeeded(state.direct3D->CheckDeviceFormat(0, gpu::DeviceType::Hardware, screen, 0, f));
  };
  if (accepted(wanted)) return wanted;
  for (gpu::Format f : FallbackFormats)
    if (accepted(f)) return f;
  return wanted;
}

void Construct() {
  state.device = display::GetDevice();
  state.direct3D = display::GetDirect3D();
}

void Destruct() {
  while (!state.images.Empty()) RemoveImage(state.images.begin()->id);
  state.device = nullptr;
  state.direct3D = nullptr;
}

void PassCoreData(CoreData* data) {
  state.core = data;
  state.imageFormat = ChooseImageFormat();
  state.colourKey = 0xFF000000u;
}

void Refresh(int mode) {
  if (mode == 0) {
    Destruct();
  } else {
    Construct();
    PassCoreData(state.core);
  }
}

}  // namespace

ImageState& State() { return state; }

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Image];
  e.Constructor1 = [](core::Handle) { Construct(); };
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  state.sprites = {};
  media::DataServices& services = media::Services();
  services.getImageData = GetImageData;
  services.setImageData = SetImageData;
}

void ConnectSprites(const SpriteLink& link) { state.sprites = link; }
void SetTextureReleasedHook(TextureReleasedHook hook) { state.textureReleased = hook; }

}  // namespace vanta::image
