// libFuzzer target for the picture-file readers: the input is written to a scratch file and read
// as a picture file (BMP, DDS, JPEG, PNG, TGA, PPM, by its first bytes), first for its
// information, then whole; every decoded picture is converted to 32-bit colour, which walks
// every pixel (DXT blocks included). The information read alone must agree with the full read.
#include <cstddef>
#include <cstdint>

#include "platform/gfxutil/file_decode.h"
#include "platform/gfxutil/pixel_rows.h"
#include "tests/fuzz/scratch_file.h"

namespace {

using namespace vanta;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

fuzz::ScratchFile scratch;  // the file the reads go through

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  scratch.Write(data, size);
  gfxutil::DecodedFile info, whole;
  const bool described = gfxutil::DecodePictureFile(scratch.Path(), true, info) == gpu::Result::Ok;
  if (gfxutil::DecodePictureFile(scratch.Path(), false, whole) != gpu::Result::Ok) return 0;
  Require(described && info.info.width == whole.info.width &&
          info.info.height == whole.info.height);
  Require(whole.images.size() == std::size_t{whole.faces} * whole.info.mipLevels);
  for (const gfxutil::Picture& picture : whole.images) {
    const gfxutil::ArgbImage pixels = gfxutil::ToArgb(picture);
    Require(pixels.pixels.size() == std::size_t{picture.width} * picture.height);
  }
  return 0;
}
