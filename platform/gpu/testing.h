// Test access to what the device showed in its window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

// The window's framebuffer as it stands after the last Present (0xAARRGGBB words, row 0 at the
// top). SDL's offscreen driver keeps the picture in the window surface across the swap.
std::vector<std::uint32_t> ReadWindowPixelsForTesting(Device* device, int& width, int& height);

// DXT textures made from now on are decoded by the device as if GL had no S3TC support.
void UseSoftwareDxtForTesting(bool software);

}  // namespace vanta::gpu
