// The pixel path's reach into the current drawing surface for one command: the program's lock
// when it holds one (LockPixels), otherwise a lock of just the rectangle the command can touch,
// so that the unlock sends back only those rows and a read leaves the surface unwritten.
//
// The tests a pixel must pass before it is written or read, the 16-bit 5-6-5 packing and the
// widening of a 16-bit value back to a colour live here too.
#pragma once

#include <cstdint>

#include "engine/draw2d/draw2d_state.h"

namespace vanta::draw2d {

class PixelAccess {
 public:
  enum class Use { Write, Read };
  // `reach`: the pixels the command may touch, in surface coordinates (any values; clipped here).
  PixelAccess(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              Use use);
  ~PixelAccess();
  PixelAccess(const PixelAccess&) = delete;
  PixelAccess& operator=(const PixelAccess&) = delete;

  bool Ready() const { return bits_ != nullptr; }
  int PixelBytes() const { return pixelBytes_; }

  // The pixel write's tests: inside the surface, inside the screen while bitmap 0 is current.
  bool Accepts(std::int64_t x, std::int64_t y) const;
  // Writes `colour` at an accepted pixel (2 bytes: 5-6-5 packed; 4: as it is; others: nothing).
  void Write(int x, int y, Colour colour) const;
  // The stored value at an accepted pixel (0 at depths other than 2 and 4 bytes).
  std::uint32_t Read(int x, int y) const;

 private:
  std::uint8_t* At(int x, int y) const;

  gpu::Surface* ownLock_ = nullptr;  // the surface this access locked itself
  std::uint8_t* bits_ = nullptr;     // pixel (area.left, area.top)
  std::int32_t pitch_ = 0;
  gpu::Rect area_;  // what is reachable through bits_
  int width_ = 0, height_ = 0, pixelBytes_ = 0;
};

// 5-6-5 packing of a colour's red, green and blue.
std::uint16_t Pack565(Colour colour);
// The colour a stored value reads back as at `pixelBytes` bytes per pixel.
Colour Widen(int pixelBytes, std::uint32_t stored);

}  // namespace vanta::draw2d
