// The drawing rules written out plainly for the tests: which pixels a circle, an ellipse or a dot
// sets on a surface and what value each pixel stores, at 2 and 4 bytes per pixel.
#pragma once

#include <cmath>
#include <cstdint>

#include "surface_fixture.h"

namespace vanta::test {

inline std::uint32_t Stored(int bytes, std::uint32_t colour) {
  if (bytes == 4) return colour;
  const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

// What the device (clears and draws) stores for a colour: channels rounded to the format's bits.
inline std::uint32_t DeviceStored(gpu::Format format, std::uint32_t colour) {
  const auto to = [colour](int shift, std::uint32_t top) {
    const std::uint32_t c = (colour >> shift) & 0xFF;
    return (c * top * 2 + 255) / 510;
  };
  if (format == gpu::format::R5G6B5) return (to(16, 31) << 11) | (to(8, 63) << 5) | to(0, 31);
  if (format == gpu::format::X1R5G5B5)
    return 0x8000u | (to(16, 31) << 10) | (to(8, 31) << 5) | to(0, 31);
  if (format == gpu::format::X8R8G8B8) return colour | 0xFF000000u;  // X reads back as opaque
  return colour;
}

inline std::uint32_t Widened(int bytes, std::uint32_t stored) {
  if (bytes == 4) return stored;
  auto red = static_cast<std::uint32_t>(((stored >> 11) & 31) * 8.3);
  auto green = static_cast<std::uint32_t>(((stored >> 5) & 63) * 4.1);
  auto blue = static_cast<std::uint32_t>((stored & 31) * 8.3);
  if (red > 255) red = 255;
  if (green > 255) green = 255;
  if (blue > 255) blue = 255;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// Expected pixels: a copy of a surface's values that the rules write into.
struct Model {
  Pixels pixels;
  int screenWidth = 0, screenHeight = 0;  // clip while the screen is current; 0: a bitmap

  void Write(long long x, long long y, std::uint32_t colour) {
    if (x < 0 || y < 0) return;
    if (screenWidth && (x >= screenWidth || y >= screenHeight)) return;
    if (x >= pixels.width || y >= pixels.height) return;
    pixels.values[static_cast<std::size_t>(y * pixels.width + x)] = Stored(pixels.bytes, colour);
  }

  void Circle(int cx, int cy, int r, std::uint32_t ink) {
    long long d = 1 - static_cast<long long>(r), i = 0, y = r;
    auto eight = [&] {
      Write(cx + i, cy + y, ink);
      Write(cx + y, cy + i, ink);
      Write(cx + y, cy - i, ink);
      Write(cx + i, cy - y, ink);
      Write(cx - i, cy - y, ink);
      Write(cx - y, cy - i, ink);
      Write(cx - y, cy + i, ink);
      Write(cx - i, cy + y, ink);
    };
    eight();
    if (r <= 0) return;
    do {
      if (d < 0) {
        d = d + 2 * i;
      } else {
        d = d + 2 * (i - y);
        y = y - 1;
      }
      i = i + 1;
      eight();
    } while (y > i);
  }

  void Ellipse(int cx, int cy, int a, int b, std::uint32_t ink) {
    double t = 0.0;
    long long dx = 0, dy = b;
    for (;;) {
      const long long tx = static_cast<long long>(std::trunc(std::sin(t) * a));
      const long long ty = static_cast<long long>(std::trunc(std::cos(t) * b));
      while (dx != tx || dy != ty) {
        if (dx < tx) ++dx;
        if (dx > tx) --dx;
        if (dy < ty) ++dy;
        if (dy > ty) --dy;
        Write(cx + dx, cy + dy, ink);
        Write(cx + dx, cy - dy, ink);
        Write(cx - dx, cy - dy, ink);
        Write(cx - dx, cy + dy, ink);
      }
      t = t + 0.001;
      if (!(t < 2.0)) break;
    }
  }

  // What the device draws: [left, right) x [top, bottom), cut to the surface.
  void Box(int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (x >= 0 && y >= 0 && x < pixels.width && y < pixels.height)
          pixels.values[static_cast<std::size_t>(y * pixels.width + x)] =
              DeviceStored(pixels.format, colour);
  }
};

// Positions where two pixel sets differ, for readable failures.
inline ::testing::AssertionResult SamePixels(const Pixels& expected, const Pixels& actual) {
  if (expected.width != actual.width || expected.height != actual.height)
    return ::testing::AssertionFailure() << "sizes differ";
  int differences = 0;
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (expected.At(x, y) != actual.At(x, y) && ++differences <= 8)
        failure << "(" << x << "," << y << ") expected " << std::hex << expected.At(x, y)
                << " got " << actual.At(x, y) << std::dec << "; ";
  if (differences == 0) return ::testing::AssertionSuccess();
  return failure << differences << " pixels differ";
}

}  // namespace vanta::test
