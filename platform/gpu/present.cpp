// Present: the back buffer (or a rectangle of it) is drawn into the window's framebuffer upright
// and scaled to the client area (or a rectangle of it), through the gamma table when the ramp is
// not the identity, and the window's buffers are swapped. The back buffer itself is untouched.
#include <algorithm>

#include "platform/gpu/device.h"
#include "platform/gpu/testing.h"

namespace vanta::gpu {

Result GlDevice::Present(const Rect* source, const Rect* destination) {
  if (loss_ != Loss::None) return Result::DeviceLost;
  if (!backBuffer_ || !context_->MakeCurrent()) return Result::InvalidCall;
  SurfaceStore& back = StoreOf(backBuffer_);
  const auto backWidth = static_cast<std::int32_t>(back.Desc().width);
  const auto backHeight = static_cast<std::int32_t>(back.Desc().height);
  const Rect from =
      source ? Rect{std::max(source->left, 0), std::max(source->top, 0),
                    std::min(source->right, backWidth), std::min(source->bottom, backHeight)}
             : Rect{0, 0, backWidth, backHeight};
  int windowWidth = 0, windowHeight = 0;
  SDL_GL_GetDrawableSize(context_->Window(), &windowWidth, &windowHeight);
  const Rect to = destination ? *destination : Rect{0, 0, windowWidth, windowHeight};
  if (from.left >= from.right || from.top >= from.bottom ||
      (destination && (to.left >= to.right || to.top >= to.bottom)))
    return Result::InvalidCall;
  Flush();
  if (windowWidth <= 0 || windowHeight <= 0) return Result::Ok;  // nothing of the window shows

  back.SyncToGl();
  targetBound_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Outside a destination rectangle the window shows black rather than an old frame.
  if (destination) ClearBound({0, 0, windowWidth, windowHeight}, clear::Target, 0xFF000000u, 0, 0);
  const bool scaled =
      from.right - from.left != to.right - to.left || from.bottom - from.top != to.bottom - to.top;
  if (!GammaIsIdentity() && !gammaTableCurrent_) UploadGammaTable();
  copyProgram_->Draw(CopySourceOf(back, from), {windowWidth, windowHeight, to, true}, scaled,
                     GammaIsIdentity() ? 0 : gammaTable_.Get());
  SDL_GL_SwapWindow(context_->Window());
  AfterOwnGlWork();
  return Result::Ok;
}

std::vector<std::uint32_t> GlDevice::ReadWindowPixels(int& width, int& height) {
  width = height = 0;
  if (!context_->MakeCurrent()) return {};
  Flush();
  SDL_GL_GetDrawableSize(context_->Window(), &width, &height);
  std::vector<std::uint32_t> bottomUp(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
  targetBound_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
  AfterOwnGlWork();
  std::vector<std::uint32_t> pixels(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width, width,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  return pixels;
}

std::vector<std::uint32_t> ReadWindowPixelsForTesting(Device* device, int& width, int& height) {
  return static_cast<GlDevice*>(device)->ReadWindowPixels(width, height);
}

}  // namespace vanta::gpu
