// How each surface format is stored in GL and how its bytes travel to and from GL.
//
// Every colour format keeps its exact memory layout on the CPU side. Uploads and readbacks use
// the GL client format/type that has the same layout; where GL has none (A8R3G3B2, A4L4, and
// DXT when GL cannot decompress it) the rows are converted in software. Formats without alpha are
// stored without alpha (GL then reads 1 back and blends with a destination alpha of 1); channels a
// format lacks sample as 1 through the texture swizzle. L8, A8, A8L8 and A4L4 are stored as raw
// red or red-green channels: whoever samples them (the renderer's shaders, the copy program)
// applies isLuminance/isAlphaOnly, as GlTextureBinding describes.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

enum class PixelConversion : std::uint8_t {
  None,      // the CPU layout is GL's client layout
  A8R3G3B2,  // 16-bit A8R3G3B2 <-> B,G,R,A bytes
  A4L4,      // one byte of two nibbles <-> L,A bytes
  Dxt,       // 4 x 4 blocks decoded to B,G,R,A bytes (upload only)
};

struct GlPixelFormat {
  GLenum internalFormat = 0;    // storage
  GLenum format = 0, type = 0;  // client layout of uploads and readbacks
  int clientBytesPerPixel = 0;  // of that client layout
  std::array<GLint, 4> swizzle = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};  // missing channels
  PixelConversion conversion = PixelConversion::None;
  GLenum compressedFormat = 0;  // S3TC format for DXT when GL can decompress it
  bool hasAlpha = true, isLuminance = false, isAlphaOnly = false;
};

// The GL form of a colour format; null when the device cannot store it. DXT formats answer with
// their software-decoded form; `compressedFormat` says what to use when S3TC is available.
const GlPixelFormat* GlFormatOf(Format format);

// The depth-stencil formats the device accepts: their renderbuffer format and whether they have
// stencil bits; false for other formats.
bool GlDepthFormatOf(Format format, GLenum& internalFormat, bool& hasStencil);
// Bits of depth GL stores for a depth-stencil format (what one unit of polygon offset means), and
// the format's own stencil bits (what a stencil reference is masked to); 0 for other formats.
int GlDepthBitsOf(Format format);
int StencilBitsOf(Format format);

// Block size of a DXT format in bytes (8 or 16).
int DxtBlockBytes(Format format);

// Bytes from the start of an image with rows `pitch` bytes apart to pixel (x, y); for DXT formats
// (x, y) is the corner of a 4 x 4 block and rows are block rows.
std::size_t TexelOffset(Format format, std::uint32_t x, std::uint32_t y, std::size_t pitch);

// Converts `width` pixels of one row between the format's memory layout and GL's client layout
// for formats with a software conversion (not Dxt, see dxt.h).
void ConvertRowToGl(PixelConversion conversion, const std::uint8_t* source, std::uint8_t* target,
                    int width);
void ConvertRowFromGl(PixelConversion conversion, const std::uint8_t* source, std::uint8_t* target,
                      int width);

// The formats a back buffer or display mode may have.
bool IsBackBufferFormat(Format format);

}  // namespace vanta::gpu
