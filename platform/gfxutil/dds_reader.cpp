// DDS files: the header, every mip level stored (as many as the file says, at most a full
// chain) and, for cube maps, all six faces in the order +X, -X, +Y, -Y, +Z, -Z. Levels are
// tightly packed rows of the format (blocks for DXT), whatever the header's pitch field says.
// Of a volume texture, the slices of its top level are read, front to back; the ten-byte-header
// extension is refused.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/dds_format.h"
#include "platform/gfxutil/file_readers.h"

namespace vanta::gfxutil {
namespace {

std::size_t LevelBytes(gpu::Format format, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t rows = gpu::IsCompressedFormat(format) ? (height + 3) / 4 : height;
  return gpu::RowBytes(format, static_cast<int>(width)) * rows;
}

}  // namespace

bool ReadDds(std::span<const std::uint8_t> bytes, bool infoOnly, DecodedFile& file) {
  ByteReader in(bytes);
  if (in.U32() != dds::kMagic || in.U32() != dds::kHeaderSize) return false;
  const std::uint32_t headerFlags = in.U32();
  const std::uint32_t height = in.U32(), width = in.U32();
  in.Skip(4);  // pitch or linear size
  const std::uint32_t depth = in.U32(), mipCount = in.U32();
  in.Skip(44);
  if (in.U32() != dds::kPixelFormatSize) return false;
  dds::PixelFormat pf;
  pf.flags = in.U32(), pf.fourCC = in.U32(), pf.bits = in.U32();
  pf.red = in.U32(), pf.green = in.U32(), pf.blue = in.U32(), pf.alpha = in.U32();
  in.Skip(4);
  const std::uint32_t caps2 = in.U32();
  in.Skip(12);
  if (!in.Ok() || !AcceptableSize(width, height)) return false;

  const gpu::Format format = dds::FormatOf(pf);
  if (format == gpu::format::Unknown) return false;
  const std::uint32_t fullChain = std::bit_width(std::max(width, height));
  std::uint32_t levels = (headerFlags & dds::flags::MipMapCount) && mipCount > 0 ? mipCount : 1;
  levels = std::min(levels, fullChain);
  const bool cube = (caps2 & dds::caps::CubeMap) != 0;
  const bool volume = (caps2 & dds::caps::Volume) != 0 && depth > 1;
  if (cube && ((caps2 & dds::caps::AllFaces) != dds::caps::AllFaces || width != height))
    return false;

  file.info.width = width;
  file.info.height = height;
  file.info.depth = volume ? depth : 1;
  file.info.mipLevels = levels;
  file.info.format = format;
  file.info.kind = cube ? ResourceKind::CubeTexture
                        : volume ? ResourceKind::VolumeTexture : ResourceKind::Texture;
  file.info.fileFormat = FileFormat::Dds;
  file.faces = cube ? 6 : 1;
  if (infoOnly) return true;
  file.slices = volume ? depth : 1;
  if (volume) file.info.mipLevels = 1;
  const std::uint32_t storedLevels = file.info.mipLevels;

  // Everything the header promises must be in the file before anything is allocated.
  std::size_t needed = 0;
  for (std::uint32_t level = 0; level < storedLevels; ++level)
    needed += LevelBytes(format, std::max(width >> level, 1u), std::max(height >> level, 1u));
  if (needed > in.Remaining() / file.faces / file.slices) return false;

  for (std::uint32_t image = 0; image < file.faces * file.slices; ++image) {
    for (std::uint32_t level = 0; level < storedLevels; ++level) {
      Picture picture =
          MakePicture(format, std::max(width >> level, 1u), std::max(height >> level, 1u));
      std::memcpy(picture.bytes.data(), in.Take(picture.bytes.size()), picture.bytes.size());
      file.images.push_back(std::move(picture));
    }
  }
  return true;
}

}  // namespace vanta::gfxutil
