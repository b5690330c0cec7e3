// The 2D drawing module's state: the device, the core record and the pixel lock the pixel path
// shares between commands.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::draw2d {

// The lock a program takes with LockPixels: the whole of one surface.
struct PixelLock {
  bool locked = false;
  gpu::Surface* surface = nullptr;  // the surface locked (a reference of its own while locked)
  std::int32_t pitch = 0;
  std::uint8_t* bits = nullptr;  // the first pixel
  int width = 0, height = 0;
  int pixelBytes = 0;  // of the locked surface's format
};

struct Draw2dState {
  gpu::Device* device = nullptr;
  CoreData* core = nullptr;
  int pixelBytes = 0;  // of the current drawing surface, as RefreshPixelFormat last read it
  PixelLock lock;
};

Draw2dState& State();

// Bytes per pixel of a surface's format as the pixel path counts them (FormatBits / 8); 0 for
// no surface.
int PixelBytesOf(gpu::Surface* surface);

}  // namespace vanta::draw2d
