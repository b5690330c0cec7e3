// Pictures a program paints into a window without the device: the console's picture is copied
// into the window's own surface (SDL's window framebuffer) and shown.
#include <algorithm>

#include "platform/win/internal.h"

namespace vanta::win {

// Wraps the canvas pixels in an SDL surface without copying them, blits them onto the window
// surface and presents it. The pitch of width*4 means the canvas pixels must be packed rows of
// 32-bit RGB888 values. The result is false for a dead window, an empty canvas or any failing SDL
// step.
bool PaintCanvas(Window window, const Canvas& canvas) {
  if (!IsWindow(window) || canvas.width <= 0 || canvas.height <= 0) return false;
  SDL_Surface* target = SDL_GetWindowSurface(window->sdl);
  if (!target) return false;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(canvas.pixels.data()), canvas.width, canvas.height, 32,
      canvas.width * 4, SDL_PIXELFORMAT_RGB888);
  if (!source) return false;
  // The canvas and window may differ in size, so only their overlap is copied, from the top-left
  // corner, using the same rectangle for source and target. For example, an 800x600 canvas in a
  // 640x480 window copies 640x480.
  SDL_Rect area{0, 0, std::min(canvas.width, target->w), std::min(canvas.height, target->h)};
  const bool copied = SDL_BlitSurface(source, &area, target, &area) == 0;
  // The wrapper surface borrows the canvas memory, so it is freed right after the blit, whether or
  // not the blit worked.
  SDL_FreeSurface(source);
  // The window is presented only when the blit succeeded.
  return copied && SDL_UpdateWindowSurface(window->sdl) == 0;
}

// Width and height are zeroed first, so every failure path gives 0x0 and an empty vector.
std::vector<std::uint32_t> ReadWindowSurfaceForTesting(Window window, int& width, int& height) {
  std::vector<std::uint32_t> pixels;
  width = height = 0;
  SDL_Surface* surface = IsWindow(window) ? SDL_GetWindowSurface(window->sdl) : nullptr;
  if (!surface) return pixels;
  // The copy is converted to RGB888 so that the result has one layout whatever format the window
  // surface uses.
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
  if (!copy) return pixels;
  width = copy->w;
  height = copy->h;
  pixels.resize(static_cast<std::size_t>(width) * height);
  SDL_LockSurface(copy);
  // The copy goes row by row because a surface row can be longer than width*4 bytes. For example,
  // a 3-pixel row copies 12 bytes, even when the pitch is 16.
  for (int y = 0; y < height; ++y)
    SDL_memcpy(&pixels[static_cast<std::size_t>(y) * width],
               static_cast<const std::uint8_t*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch,
               static_cast<std::size_t>(width) * 4);
  SDL_UnlockSurface(copy);
  SDL_FreeSurface(copy);
  return pixels;
}

}  // namespace vanta::win
