// Format facts (bits, bytes, row sizes) and the GL storage and transfer form of every format the
// device stores, with the software conversions for layouts GL has no packed type for.
#include "platform/gpu/formats.h"

namespace vanta::gpu {
namespace {

using namespace format;

constexpr GLint R = GL_RED, G = GL_GREEN, ONE = GL_ONE;

struct FormatEntry {
  Format format;
  GlPixelFormat gl;
};

GlPixelFormat Colour(GLenum internal, GLenum clientFormat, GLenum type, int bytes,
                     bool hasAlpha = true) {
  GlPixelFormat f;
  f.internalFormat = internal;
  f.format = clientFormat;
  f.type = type;
  f.clientBytesPerPixel = bytes;
  f.hasAlpha = hasAlpha;
  if (!hasAlpha) f.swizzle[3] = ONE;
  return f;
}

GlPixelFormat Swizzled(GlPixelFormat f, std::array<GLint, 4> swizzle) {
  f.swizzle = swizzle;
  return f;
}

GlPixelFormat Converted(GlPixelFormat f, PixelConversion conversion) {
  f.conversion = conversion;
  return f;
}

GlPixelFormat Luminance(GlPixelFormat f, bool hasAlpha) {
  f.isLuminance = true;
  f.hasAlpha = hasAlpha;
  return f;
}

GlPixelFormat Dxt(GLenum compressed) {
  GlPixelFormat f = Colour(GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4);
  f.conversion = PixelConversion::Dxt;
  f.compressedFormat = compressed;
  return f;
}

const std::array<FormatEntry, 34>& Table() {
  static const std::array<FormatEntry, 34> table = [] {
    const GLenum bgra = GL_BGRA, rgba = GL_RGBA;
    const GLenum u8888 = GL_UNSIGNED_INT_8_8_8_8_REV, u1555 = GL_UNSIGNED_SHORT_1_5_5_5_REV,
                 u4444 = GL_UNSIGNED_SHORT_4_4_4_4_REV, u2101010 = GL_UNSIGNED_INT_2_10_10_10_REV;
    GlPixelFormat alphaOnly = Colour(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1);
    alphaOnly.isAlphaOnly = true;
    return std::array<FormatEntry, 34>{{
        {R8G8B8, Colour(GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE, 3, false)},
        {A8R8G8B8, Colour(GL_RGBA8, bgra, u8888, 4)},
        {X8R8G8B8, Colour(GL_RGB8, bgra, u8888, 4, false)},
        {R5G6B5, Colour(GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, false)},
        {X1R5G5B5, Colour(GL_RGB8, bgra, u1555, 2, false)},
        {A1R5G5B5, Colour(GL_RGBA8, bgra, u1555, 2)},
        {A4R4G4B4, Colour(GL_RGBA8, bgra, u4444, 2)},
        {R3G3B2, Colour(GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE_3_3_2, 1, false)},
        {A8, alphaOnly},
        {A8R3G3B2, Converted(Colour(GL_RGBA8, bgra, u8888, 4), PixelConversion::A8R3G3B2)},
        {X4R4G4B4, Colour(GL_RGB8, bgra, u4444, 2, false)},
        {A2B10G10R10, Colour(GL_RGB10_A2, rgba, u2101010, 4)},
        {A8B8G8R8, Colour(GL_RGBA8, rgba, GL_UNSIGNED_BYTE, 4)},
        {X8B8G8R8, Colour(GL_RGB8, rgba, GL_UNSIGNED_BYTE, 4, false)},
        {G16R16, Swizzled(Colour(GL_RG16, GL_RG, GL_UNSIGNED_SHORT, 4, false), {R, G, ONE, ONE})},
        {A2R10G10B10, Colour(GL_RGB10_A2, bgra, u2101010, 4)},
        {A16B16G16R16, Colour(GL_RGBA16, rgba, GL_UNSIGNED_SHORT, 8)},
        {L8, Luminance(Colour(GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1), false)},
        {A8L8, Luminance(Colour(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2), true)},
        {A4L4, Converted(Luminance(Colour(GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2), true),
                         PixelConversion::A4L4)},
        {V8U8, Swizzled(Colour(GL_RG8_SNORM, GL_RG, GL_BYTE, 2, false), {R, G, ONE, ONE})},
        {Q8W8V8U8, Colour(GL_RGBA8_SNORM, rgba, GL_BYTE, 4)},
        {V16U16, Swizzled(Colour(GL_RG16_SNORM, GL_RG, GL_SHORT, 4, false), {R, G, ONE, ONE})},
        {R16F, Swizzled(Colour(GL_R16F, GL_RED, GL_HALF_FLOAT, 2, false), {R, ONE, ONE, ONE})},
        {G16R16F, Swizzled(Colour(GL_RG16F, GL_RG, GL_HALF_FLOAT, 4, false), {R, G, ONE, ONE})},
        {A16B16G16R16F, Colour(GL_RGBA16F, rgba, GL_HALF_FLOAT, 8)},
        {R32F, Swizzled(Colour(GL_R32F, GL_RED, GL_FLOAT, 4, false), {R, ONE, ONE, ONE})},
        {G32R32F, Swizzled(Colour(GL_RG32F, GL_RG, GL_FLOAT, 8, false), {R, G, ONE, ONE})},
        {A32B32G32R32F, Colour(GL_RGBA32F, rgba, GL_FLOAT, 16)},
        {DXT1, Dxt(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT)},
        {DXT2, Dxt(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT)},
        {DXT3, Dxt(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT)},
        {DXT4, Dxt(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)},
        {DXT5, Dxt(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)},
    }};
  }();
  return table;
}

// 0..max scaled to 0..255 and back, rounding to nearest.
std::uint8_t Expand(unsigned value, unsigned max) {
  return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}
unsigned Reduce(std::uint8_t value, unsigned max) { return (value * max + 127) / 255; }

}  // namespace

int FormatBits(Format f) {
  switch (f) {
    case R8G8B8:
      return 24;
    case A8R8G8B8:
    case X8R8G8B8:
    case A2B10G10R10:
    case G16R16:
      return 32;
    case R5G6B5:
    case X1R5G5B5:
    case A1R5G5B5:
    case A4R4G4B4:
    case A8R3G3B2:
    case X4R4G4B4:
    case A8L8:
      return 16;
    case R3G3B2:
    case A8:
    case A8P8:
    case P8:
    case L8:
    case A4L4:
      return 8;
    default:
      return 0;
  }
}

int FormatBytesPerPixel(Format f) {
  switch (f) {
    case R8G8B8:
      return 3;
    case A8R8G8B8:
    case X8R8G8B8:
    case A2B10G10R10:
    case A8B8G8R8:
    case X8B8G8R8:
    case G16R16:
    case A2R10G10B10:
    case X8L8V8U8:
    case Q8W8V8U8:
    case V16U16:
    case A2W10V10U10:
    case D32:
    case D24S8:
    case D24X8:
    case D24X4S4:
    case D32F_LOCKABLE:
    case D24FS8:
    case INDEX32:
    case G16R16F:
    case R32F:
      return 4;
    case R5G6B5:
    case X1R5G5B5:
    case A1R5G5B5:
    case A4R4G4B4:
    case A8R3G3B2:
    case X4R4G4B4:
    case A8P8:
    case A8L8:
    case V8U8:
    case L6V5U5:
    case D16_LOCKABLE:
    case D15S1:
    case D16:
    case INDEX16:
    case R16F:
      return 2;
    case R3G3B2:
    case A8:
    case P8:
    case L8:
    case A4L4:
      return 1;
    case A16B16G16R16:
    case A16B16G16R16F:
    case G32R32F:
      return 8;
    case A32B32G32R32F:
      return 16;
    default:
      return 0;
  }
}

bool IsCompressedFormat(Format f) {
  return f == DXT1 || f == DXT2 || f == DXT3 || f == DXT4 || f == DXT5;
}

int DxtBlockBytes(Format f) { return f == DXT1 ? 8 : 16; }

std::size_t TexelOffset(Format f, std::uint32_t x, std::uint32_t y, std::size_t pitch) {
  if (IsCompressedFormat(f))
    return y / 4 * pitch + std::size_t{x / 4} * static_cast<std::size_t>(DxtBlockBytes(f));
  return y * pitch + std::size_t{x} * static_cast<std::size_t>(FormatBytesPerPixel(f));
}

std::size_t RowBytes(Format f, int width) {
  if (width <= 0) return 0;
  const auto w = static_cast<std::size_t>(width);
  if (IsCompressedFormat(f)) return (w + 3) / 4 * static_cast<std::size_t>(DxtBlockBytes(f));
  return w * static_cast<std::size_t>(FormatBytesPerPixel(f));
}

bool IsDepthFormat(Format f) {
  switch (f) {
    case D16_LOCKABLE:
    case D32:
    case D15S1:
    case D24S8:
    case D24X8:
    case D24X4S4:
    case D16:
    case D32F_LOCKABLE:
    case D24FS8:
      return true;
    default:
      return false;
  }
}

const GlPixelFormat* GlFormatOf(Format f) {
  for (const FormatEntry& entry : Table())
    if (entry.format == f) return &entry.gl;
  return nullptr;
}

bool GlDepthFormatOf(Format f, GLenum& internalFormat, bool& hasStencil) {
  switch (f) {
    case D16:
      internalFormat = GL_DEPTH_COMPONENT16;
      hasStencil = false;
      return true;
    case D24X8:
      internalFormat = GL_DEPTH_COMPONENT24;
      hasStencil = false;
      return true;
    case D32:
      internalFormat = GL_DEPTH_COMPONENT32;
      hasStencil = false;
      return true;
    // D15S1 and D24X4S4 have fewer stencil bits than the storage; the extra bits do no harm.
    case D24S8:
    case D15S1:
    case D24X4S4:
      internalFormat = GL_DEPTH24_STENCIL8;
      hasStencil = true;
      return true;
    default:
      return false;
  }
}

int GlDepthBitsOf(Format f) {
  switch (f) {
    case D16: return 16;
    case D24X8: case D24S8: case D15S1: case D24X4S4: return 24;
    case D32: return 32;
    default: return 0;
  }
}

int StencilBitsOf(Format f) {
  switch (f) {
    case D24S8: return 8;
    case D24X4S4: return 4;
    case D15S1: return 1;
    default: return 0;
  }
}

void ConvertRowToGl(PixelConversion conversion, const std::uint8_t* source, std::uint8_t* target,
                    int width) {
  for (int x = 0; x < width; ++x) {
    if (conversion == PixelConversion::A8R3G3B2) {
      const std::uint8_t rgb = source[2 * x], alpha = source[2 * x + 1];
      std::uint8_t* out = target + 4 * x;
      out[0] = Expand(rgb & 3u, 3);
      out[1] = Expand((rgb >> 2) & 7u, 7);
      out[2] = Expand(rgb >> 5, 7);
      out[3] = alpha;
    } else if (conversion == PixelConversion::A4L4) {
      target[2 * x] = Expand(source[x] & 15u, 15);
      target[2 * x + 1] = Expand(source[x] >> 4, 15);
    }
  }
}

void ConvertRowFromGl(PixelConversion conversion, const std::uint8_t* source, std::uint8_t* target,
                      int width) {
  for (int x = 0; x < width; ++x) {
    if (conversion == PixelConversion::A8R3G3B2) {
      const std::uint8_t* in = source + 4 * x;
      target[2 * x] = static_cast<std::uint8_t>(Reduce(in[0], 3) | (Reduce(in[1], 7) << 2) |
                                                (Reduce(in[2], 7) << 5));
      target[2 * x + 1] = in[3];
    } else if (conversion == PixelConversion::A4L4) {
      target[x] = static_cast<std::uint8_t>(Reduce(source[2 * x], 15) |
                                            (Reduce(source[2 * x + 1], 15) << 4));
    }
  }
}

bool IsBackBufferFormat(Format f) {
  return f == A8R8G8B8 || f == X8R8G8B8 || f == R5G6B5 || f == X1R5G5B5 || f == A1R5G5B5 ||
         f == A2R10G10B10;
}

}  // namespace vanta::gpu
