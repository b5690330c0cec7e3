// libFuzzer target for the picture-file readers: the input is written to a scratch file and read
// as a picture file (BMP, DDS, JPEG, PNG, TGA, PPM, by its first bytes), first for its
// information, then whole; every decoded picture is converted to 32-bit colour, which walks
// every pixel (DXT blocks included). The information read alone must agree with the full read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/gfxutil/file_decode.h"
#include "platform/gfxutil/pixel_rows.h"

namespace {

using namespace vanta;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The file the reads go through, one per fuzzing process, removed when the process ends.
struct ScratchFile {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vanta-picture-fuzz-" + std::to_string(std::random_device{}())))
                               .string();
  ~ScratchFile() { std::filesystem::remove(path); }
} scratch;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(scratch.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  gfxutil::DecodedFile info, whole;
  const bool described =
      gfxutil::DecodePictureFile(scratch.path.c_str(), true, info) == gpu::Result::Ok;
  if (gfxutil::DecodePictureFile(scratch.path.c_str(), false, whole) != gpu::Result::Ok) return 0;
  Require(described && info.info.width == whole.info.width &&
          info.info.height == whole.info.height);
  Require(whole.images.size() == std::size_t{whole.faces} * whole.info.mipLevels);
  for (const gfxutil::Picture& picture : whole.images) {
    const gfxutil::ArgbImage pixels = gfxutil::ToArgb(picture);
    Require(pixels.pixels.size() == std::size_t{picture.width} * picture.height);
  }
  return 0;
}
