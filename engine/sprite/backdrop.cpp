// The backdrop around the sprites: mode 1 saves the screen before the sprites are drawn and puts
// it back when the next scene begins, mode 2 clears the next scene to the backdrop colour while
// any sprite exists, mode 0 leaves the screen alone.
#include "engine/sprite/sprite_state.h"

namespace vanta::sprite {

void CaptureBackdrop() {
  SpriteState& s = State();
  if (!s.device) return;
  if (!s.backdropCopy) {
    if (!gpu::Succeeded(s.device->GetBackBuffer(s.backBuffer))) return;
    const gpu::SurfaceDesc desc = s.backBuffer->GetDesc();
    if (!gpu::Succeeded(s.device->CreateOffscreenPlainSurface(
            desc.width, desc.height, desc.format, gpu::Pool::SystemMem, s.backdropCopy))) {
      ReleaseBackdrop();
      return;
    }
  }
  if (s.backdropMode == 1) s.device->GetRenderTargetData(s.backBuffer, s.backdropCopy);
}

void RestoreBackdrop() {
  SpriteState& s = State();
  if (!s.device) return;
  if (s.backdropMode == 1 && s.backdropCopy) {
    s.device->UpdateSurface(s.backdropCopy, nullptr, s.backBuffer, nullptr);
  } else if (s.backdropMode == 2 && !s.sprites.Empty()) {
    const Colour colour = s.core ? s.core->Camera.backdropColour : 0xFF000080u;
    s.device->Clear(0, nullptr, gpu::clear::Target, colour, 1.0f, 0);
  }
}

void ReleaseBackdrop() {
  SpriteState& s = State();
  if (s.backdropCopy) s.backdropCopy->Release();
  if (s.backBuffer) s.backBuffer->Release();
  s.backdropCopy = s.backBuffer = nullptr;
}

}  // namespace vanta::sprite
