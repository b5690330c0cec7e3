// DDS files: the header (pitch for plain formats, linear size for DXT), then every face's levels.
#include "platform/gfxutil/dds_format.h"
#include "platform/gfxutil/file_writers.h"

namespace vanta::gfxutil {

// `pictures` is face-major: every level of face 0, then every level of face 1, and so on, so 6
// faces of 3 levels need exactly 18. The first picture's format, size and pitch describe the whole
// file, and only faces == 6 marks a cube map.
bool WriteDds(const std::vector<Picture>& pictures, std::uint32_t faces, std::uint32_t levels,
              ByteWriter& out) {
  if (pictures.empty() || pictures.size() != std::size_t{faces} * levels) return false;
  const Picture& top = pictures.front();
  dds::PixelFormat pf;
  if (!dds::Describe(top.format, pf)) return false;
  const bool compressed = gpu::IsCompressedFormat(top.format);
  const bool cube = faces == 6;
  std::uint32_t headerFlags = dds::flags::Caps | dds::flags::Height | dds::flags::Width |
                              dds::flags::PixelFormat |
                              (compressed ? dds::flags::LinearSize : dds::flags::Pitch);
  std::uint32_t caps = dds::caps::Texture;
  if (levels > 1) {
    headerFlags |= dds::flags::MipMapCount;
    caps |= dds::caps::Complex | dds::caps::MipMap;
  }
  if (cube) caps |= dds::caps::Complex;

  out.U32(dds::kMagic);
  out.U32(dds::kHeaderSize);
  out.U32(headerFlags);
  out.U32(top.height);
  out.U32(top.width);
  // DXT writes the top level's byte size, other formats its row pitch, matching the LinearSize or
  // Pitch flag chosen above.
  out.U32(static_cast<std::uint32_t>(compressed ? top.bytes.size() : top.pitch));
  out.U32(0);  // depth
  out.U32(levels);
  // Reserved header words, up to the pixel-format block.
  out.Zeros(44);
  out.U32(dds::kPixelFormatSize);
  out.U32(pf.flags), out.U32(pf.fourCC), out.U32(pf.bits);
  out.U32(pf.red), out.U32(pf.green), out.U32(pf.blue), out.U32(pf.alpha);
  out.U32(caps);
  // The cube flag goes with all six face bits, since the reader refuses a cube lacking any of
  // them.
  out.U32(cube ? dds::caps::CubeMap | dds::caps::AllFaces : 0);
  // Brings the file start to 128 bytes; the level data follows at once.
  out.Zeros(12);
  for (const Picture& picture : pictures) out.Append(picture.bytes.data(), picture.bytes.size());
  return true;
}

}  // namespace vanta::gfxutil
