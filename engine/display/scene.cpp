// The frame steps on the device: begin and end a scene, present it (only the requested part of a
// larger mode, or the screen around a playing video), and clear the screen.
#include "engine/display/display_state.h"
#include "engine/display/frame_rate.h"
#include "engine/display/module.h"
#include "engine/display/window_layout.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace {

gpu::Rect Scaled(const gpu::Rect& r, float sx, float sy) {
  return {static_cast<std::int32_t>(static_cast<float>(r.left) * sx),
          static_cast<std::int32_t>(static_cast<float>(r.top) * sy),
          static_cast<std::int32_t>(static_cast<float>(r.right) * sx),
          static_cast<std::int32_t>(static_cast<float>(r.bottom) * sy)};
}

// The four bands of the screen around the video area, each to its place in the window (the
// screen scaled to the window's client area).
gpu::Result PresentAroundVideo(gpu::Device& device, const CoreData& d) {
  const win::Rect client = win::GetClientRect(display::Layout().mainWindow);
  const float sx = static_cast<float>(client.right) / static_cast<float>(d.ScreenWidth);
  const float sy = static_cast<float>(client.bottom) / static_cast<float>(d.ScreenHeight);
  const auto [left, top, right, bottom] = d.VideoRect;
  const gpu::Rect bands[] = {{0, 0, d.ScreenWidth, top},
                             {0, top, left, bottom},
                             {right, top, d.ScreenWidth, bottom},
                             {0, bottom, d.ScreenWidth, d.ScreenHeight}};
  gpu::Result result = gpu::Result::Ok;
  for (const gpu::Rect& band : bands) {
    const gpu::Rect destination = Scaled(band, sx, sy);
    const gpu::Result r = device.Present(&band, &destination);
    if (!gpu::Succeeded(r)) result = r;
  }
  return result;
}

}  // namespace

void BeginScene() {
  display::DisplayState& s = display::State();
  display::NoteFrameBegun();
  if (s.device && gpu::Succeeded(s.device->BeginScene())) s.sceneBegun = true;
}

void EndScene() {
  display::DisplayState& s = display::State();
  if (!s.device || !s.sceneBegun) return;
  s.device->EndScene();
  s.sceneBegun = false;
}

void PresentScreen() {
  const display::DisplayState& s = display::State();
  if (!s.device) return;
  const CoreData& d = *GetCoreData();
  gpu::Result result;
  if (d.VideoRect[2] != 0) {
    result = PresentAroundVideo(*s.device, d);
  } else if (s.extraWidth != 0 || s.extraHeight != 0) {
    const gpu::Rect screen{0, 0, d.ScreenWidth, d.ScreenHeight};
    result = s.device->Present(&screen, nullptr);
  } else {
    result = s.device->Present(nullptr, nullptr);
  }
  if (result == gpu::Result::DeviceLost || result == gpu::Result::DeviceNotReset) CheckDevice();
}

void ClearDisplay(int red, int green, int blue) {
  display::ClearScreen(0xFF000000u | (static_cast<Colour>(red & 0xFF) << 16) |
                       (static_cast<Colour>(green & 0xFF) << 8) | static_cast<Colour>(blue & 0xFF));
}

namespace display {

void ClearScreen(Colour colour) {
  const DisplayState& s = State();
  if (!s.device) return;
  const std::uint32_t targets = gpu::clear::Target | (s.depthBufferOn ? gpu::clear::ZBuffer : 0u);
  s.device->Clear(0, nullptr, targets, colour, 1.0f, 0);
}

}  // namespace display

}  // namespace vanta
