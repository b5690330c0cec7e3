// A real device (tests/gpu_device's window and device) plus what the picture-file tests share:
// a scratch folder, running the other programs that write and decode files (ImageMagick, the
// libjpeg tools, the texture compressor), their decodes as 0xAARRGGBB words, and comparisons
// that name the first differing pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfxutil/image_file.h"
#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {

struct Pixels {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // row by row
};

class PictureTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CreateDevice();
    folder = std::filesystem::temp_directory_path() /
             ("vanta-gfxutil-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    DeviceTest::TearDown();
  }

  std::string Path(const std::string& name) const { return (folder / name).string(); }

  // Runs a shell command in the scratch folder; the test fails when it does.
  void Run(const std::string& command) const {
    const std::string line = "cd '" + folder.string() + "' && " + command;
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
  }

  static std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  }

  // The picture every reader test starts from: 29 x 19 (odd sizes, so rows are padded and DXT
  // blocks cut), a 16-bit colour gradient with a green disc, a black box and a white corner
  // texel; the disc is half transparent and the top-right corner fully transparent.
  void MakeSource(const std::string& name) const {
    Run("convert -size 29x19 gradient:'#ff8000-#0040c0' -fill '#00c832' "
        "-draw 'circle 20,10 26,14' -fill black -draw 'rectangle 2,2 6,5' -fill white "
        "-draw 'point 0,0' \\( -size 29x19 xc:white -fill 'gray(50%)' "
        "-draw 'circle 20,10 26,14' -fill black -draw 'rectangle 24,0 28,3' \\) "
        "-alpha off -compose CopyOpacity -composite " + name);
  }

  // ImageMagick's own decode of picture `frame` of a file (cube faces are frames), upright as
  // the file's origin says, at 8 bits a channel; `deep` takes 16 bits and narrows them to 8 with
  // rounding.
  Pixels Decoded(const std::string& name, int frame = 0, bool deep = false) const {
    const std::string input = "'" + name + "[" + std::to_string(frame) + "]'";
    const std::string output = name + "-" + std::to_string(frame) + ".rgba";
    Pixels pixels;
    const std::string size = Captured("identify -format '%w %h' " + input);
    std::sscanf(size.c_str(), "%u %u", &pixels.width, &pixels.height);
    Run("convert " + input + " -auto-orient -depth " + (deep ? "16" : "8") +
        " -endian LSB rgba:" + output);
    std::vector<std::uint8_t> bytes = FileBytes(Path(output));
    if (deep) {
      for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
        const unsigned value = bytes[2 * i] | bytes[2 * i + 1] << 8;
        bytes[i] = static_cast<std::uint8_t>((value * 255 + 32767) / 65535);
      }
      bytes.resize(bytes.size() / 2);
    }
    return FromRgba(pixels.width, pixels.height, bytes, 4);
  }

  // ImageMagick's reading of `width` x `height` B,G,R,A pixels at `offset` bytes into a file.
  Pixels RawBgra(const std::string& name, std::uint32_t width, std::uint32_t height,
                 std::size_t offset) const {
    const std::string output = name + "-" + std::to_string(offset) + ".rgba";
    Run("convert -size " + std::to_string(width) + "x" + std::to_string(height) + "+" +
        std::to_string(offset) + " -depth 8 'bgra:" + name + "[0]' -depth 8 rgba:" + output);
    return FromRgba(width, height, FileBytes(Path(output)), 4);
  }

  // libjpeg's decode of a JPEG file.
  Pixels DecodedJpeg(const std::string& name) const {
    Run("djpeg -pnm '" + name + "' > '" + name + ".pnm'");
    const std::vector<std::uint8_t> bytes = FileBytes(Path(name + ".pnm"));
    unsigned kind = 0, width = 0, height = 0, max = 0;
    int headerLength = 0;
    std::sscanf(reinterpret_cast<const char*>(bytes.data()), "P%u %u %u %u%n", &kind, &width,
                &height, &max, &headerLength);
    return FromRgba(width, height, {bytes.begin() + headerLength + 1, bytes.end()},
                    kind == 5 ? 1 : 3);
  }

  static Pixels FromRgba(std::uint32_t width, std::uint32_t height,
                         const std::vector<std::uint8_t>& bytes, int channels) {
    Pixels pixels{width, height, {}};
    const int g = channels == 1 ? 0 : 1, b = channels == 1 ? 0 : 2;
    for (std::size_t i = 0; i + channels <= bytes.size(); i += channels) {
      const std::uint32_t a = channels == 4 ? bytes[i + 3] : 255;
      pixels.argb.push_back((a << 24) | (bytes[i] << 16) | (bytes[i + g] << 8) | bytes[i + b]);
    }
    return pixels;
  }

  std::string Captured(const std::string& command) const {
    const std::string line = "cd '" + folder.string() + "' && " + command;
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      ::pclose(pipe);
    }
    return out;
  }

  // A system-memory surface of the device.
  gpu::Surface* Offscreen(std::uint32_t width, std::uint32_t height,
                          gpu::Format format = gpu::format::A8R8G8B8) {
    gpu::Surface* surface = nullptr;
    EXPECT_EQ(device->CreateOffscreenPlainSurface(width, height, format, gpu::Pool::SystemMem,
                                                  surface),
              gpu::Result::Ok);
    owned.push_back(surface);
    return surface;
  }

  // The file loaded whole by the layer into an A8R8G8B8 surface of its size, unfiltered.
  Pixels Loaded(const std::string& name, std::uint32_t colourKey = 0) {
    gfxutil::ImageInfo info;
    EXPECT_EQ(gfxutil::GetImageInfoFromFile(Path(name).c_str(), info), gpu::Result::Ok) << name;
    if (info.width == 0) return {};
    gpu::Surface* surface = Offscreen(info.width, info.height);
    EXPECT_EQ(gfxutil::LoadSurfaceFromFile(surface, nullptr, Path(name).c_str(), nullptr,
                                           gfxutil::filter::None, colourKey, nullptr),
              gpu::Result::Ok)
        << name;
    return {info.width, info.height, Words(surface)};
  }

  // Every channel of every pixel within `tolerance`; the first difference is reported.
  static void ExpectPixelsNear(const Pixels& expected, const Pixels& actual, int tolerance,
                               const std::string& what) {
    ASSERT_EQ(expected.width, actual.width) << what;
    ASSERT_EQ(expected.height, actual.height) << what;
    ASSERT_EQ(expected.argb.size(), actual.argb.size()) << what;
    for (std::size_t i = 0; i < expected.argb.size(); ++i)
      for (int shift = 0; shift < 32; shift += 8) {
        const int e = (expected.argb[i] >> shift) & 0xFF, a = (actual.argb[i] >> shift) & 0xFF;
        if (std::abs(e - a) > tolerance) {
          ADD_FAILURE() << what << ": pixel (" << i % expected.width << ", "
                        << i / expected.width << ") is " << std::hex << actual.argb[i]
                        << ", expected " << expected.argb[i];
          return;
        }
      }
  }

  std::filesystem::path folder;
};

}  // namespace vanta::test
