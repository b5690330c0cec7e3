// DrawCircle (integer midpoint stepping, eight-way symmetry) and DrawEllipse (angle stepping,
// four-way symmetry, one pixel per axis per step so the outline has no gaps). Both take one
// lock for the whole figure and leave the surface unlocked when they finish, also when the
// program had locked it before.
#include <cmath>
#include <cstdlib>

#include "engine/draw2d/draw2d_state.h"
#include "engine/draw2d/pixel_access.h"
#include "vanta/draw2d.h"

namespace vanta {

namespace {

using draw2d::PixelAccess;

// The pixels a figure of these radii around (x, y) can reach.
PixelAccess FigureAccess(int x, int y, std::int64_t xRadius, std::int64_t yRadius) {
  xRadius = std::llabs(xRadius);
  yRadius = std::llabs(yRadius);
  return PixelAccess(x - xRadius, y - yRadius, x + xRadius + 1, y + yRadius + 1,
                     PixelAccess::Use::Write);
}

void Plot(const PixelAccess& pixels, std::int64_t x, std::int64_t y, Colour colour) {
  if (pixels.Accepts(x, y)) pixels.Write(static_cast<int>(x), static_cast<int>(y), colour);
}

}  // namespace

void DrawCircle(int x, int y, int radius) {
  if (!draw2d::State().core) return;
  {
    const PixelAccess pixels = FigureAccess(x, y, radius, radius);
    if (pixels.Ready()) {
      const Colour ink = draw2d::State().core->InkColour;
      const std::int64_t cx = x, cy = y;
      const auto plotEight = [&](std::int64_t i, std::int64_t j) {
        Plot(pixels, cx + i, cy + j, ink);
        Plot(pixels, cx + j, cy + i, ink);
        Plot(pixels, cx + j, cy - i, ink);
        Plot(pixels, cx + i, cy - j, ink);
        Plot(pixels, cx - i, cy - j, ink);
        Plot(pixels, cx - j, cy - i, ink);
        Plot(pixels, cx - j, cy + i, ink);
        Plot(pixels, cx - i, cy + j, ink);
      };
      std::int64_t d = 1 - std::int64_t{radius}, i = 0, j = radius;
      plotEight(i, j);
      if (radius > 0) {
        do {
          if (d < 0) {
            d += 2 * i;
          } else {
            d += 2 * (i - j);
            --j;
          }
          ++i;
          plotEight(i, j);
        } while (j > i);
      }
    }
  }
  UnlockPixels();
}

void DrawEllipse(int x, int y, int xRadius, int yRadius) {
  if (!draw2d::State().core) return;
  {
    const PixelAccess pixels = FigureAccess(x, y, xRadius, yRadius);
    if (pixels.Ready()) {
      const Colour ink = draw2d::State().core->InkColour;
      const std::int64_t cx = x, cy = y;
      const auto stepToward = [](std::int64_t from, std::int64_t to) {
        return from + (to > from) - (to < from);
      };
      std::int64_t dx = 0, dy = yRadius;
      double t = 0.0;
      do {
        const auto tx = static_cast<std::int64_t>(std::sin(t) * xRadius);
        const auto ty = static_cast<std::int64_t>(std::cos(t) * yRadius);
        while (dx != tx || dy != ty) {
          dx = stepToward(dx, tx);
          dy = stepToward(dy, ty);
          Plot(pixels, cx + dx, cy + dy, ink);
          Plot(pixels, cx + dx, cy - dy, ink);
          Plot(pixels, cx - dx, cy - dy, ink);
          Plot(pixels, cx - dx, cy + dy, ink);
        }
        t += 0.001;
      } while (t < 2.0);
    }
  }
  UnlockPixels();
}

}  // namespace vanta
