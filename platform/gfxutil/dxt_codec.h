// DXT1-5 pictures to and from 0xAARRGGBB words. Decoding is the device's block decoder; encoding
// uses stb_dxt for the colour and interpolated-alpha blocks, with our own explicit 4-bit alpha
// (DXT2/3) and DXT1's three-colour mode for texels with alpha below 128.
#pragma once

#include "platform/gfxutil/picture.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {

bool IsDxtFormat(gpu::Format format);

// DXT2 and DXT4 hold colour premultiplied by alpha: decoding divides it out again and encoding
// multiplies it in, so a round trip through them keeps straight colour.
ArgbImage DecodeDxtPicture(const Picture& picture);
Picture EncodeDxtPicture(const ArgbImage& image, gpu::Format format);

}  // namespace vanta::gfxutil
