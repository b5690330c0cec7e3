// Desktop metrics: the size and work area of the first display (0 when there is no display).
#include "platform/win/internal.h"

namespace vanta::win {
namespace {

SDL_DisplayMode DesktopMode() {
  SDL_DisplayMode mode{};
  if (!Initialize() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return mode;
}

}  // namespace

int DesktopWidth() { return DesktopMode().w; }
int DesktopHeight() { return DesktopMode().h; }

Rect WorkArea() {
  SDL_Rect usable{};
  if (!Initialize() || SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
  return {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

}  // namespace vanta::win
