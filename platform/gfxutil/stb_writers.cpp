// PNG, JPEG and TGA through stb_image_write, which takes R,G,B(,A) rows top first; PPM by hand.
#include <stb_image_write.h>

#include <string>

#include "platform/gfxutil/file_writers.h"

namespace vanta::gfxutil {
namespace {

constexpr int kJpegQuality = 90;

void Collect(void* context, void* data, int size) {
  static_cast<ByteWriter*>(context)->Append(static_cast<const std::uint8_t*>(data),
                                           static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> Channels(const ArgbImage& image, int channels) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(image.pixels.size() * channels);
  for (const std::uint32_t p : image.pixels) {
    bytes.push_back(static_cast<std::uint8_t>(p >> 16));
    bytes.push_back(static_cast<std::uint8_t>(p >> 8));
    bytes.push_back(static_cast<std::uint8_t>(p));
    if (channels == 4) bytes.push_back(static_cast<std::uint8_t>(p >> 24));
  }
  return bytes;
}

}  // namespace

bool WriteWithStb(const ArgbImage& image, bool alpha, FileFormat kind, ByteWriter& out) {
  const int channels = alpha && kind != FileFormat::Jpg && kind != FileFormat::Ppm ? 4 : 3;
  const std::vector<std::uint8_t> bytes = Channels(image, channels);
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  switch (kind) {
    case FileFormat::Png:
      return stbi_write_png_to_func(Collect, &out, width, height, channels, bytes.data(),
                                    width * channels) != 0;
    case FileFormat::Jpg:
      return stbi_write_jpg_to_func(Collect, &out, width, height, channels, bytes.data(),
                                    kJpegQuality) != 0;
    case FileFormat::Tga:
      return stbi_write_tga_to_func(Collect, &out, width, height, channels, bytes.data()) != 0;
    case FileFormat::Ppm: {
      const std::string header =
          "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
      out.Append(reinterpret_cast<const std::uint8_t*>(header.data()), header.size());
      out.Append(bytes.data(), bytes.size());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vanta::gfxutil
