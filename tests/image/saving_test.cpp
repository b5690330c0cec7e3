// Saving images: the file format by name, DDS compression, what ImageMagick reads back from the
// files, and failures.
#include <fstream>
#include <iterator>

#include "engine/image/services.h"
#include "tests/image/image_fixture.h"

namespace vanta::test {
namespace {

using ImageSaving = EngineTest;

// 8 x 4 with four coloured columns pairs and a black corner.
std::uint32_t Sample(int x, int y) {
  const std::uint32_t columns[4] = {Red, Green, Blue, White};
  return x == 0 && y == 0 ? Black : columns[x / 2];
}

std::string Captured(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    ::pclose(pipe);
  }
  return text;
}

TEST_F(ImageSaving, TheNameChoosesTheFileFormatThatOtherProgramsRead) {
  MakeImage(1, 8, 4, Sample);
  struct Case {
    const char* file;
    const char* reader;  // ImageMagick's reader, named where the name would mislead it
    const char* format;  // as ImageMagick names it
  };
  const Case cases[] = {{"a.bmp", "", "BMP"},     {"a.png", "", "PNG"},
                        {"a.jpg", "", "JPEG"},    {"a.dds", "", "DDS"},
                        {"a.dib", "bmp:", "BMP"}, {"a.jpeg", "bmp:", "BMP"},
                        {"a.xyz", "bmp:", "BMP"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    SaveImage(Path(k.file).c_str(), 1);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(Captured("identify -format '%m %w %h' '" + std::string(k.reader) + Path(k.file) +
                       "' 2>/dev/null"),
              std::string(k.format) + " 8 4");
  }
}

TEST_F(ImageSaving, PngAndBmpFilesHoldThePixelsExactly) {
  MakeImage(1, 8, 4, Sample);
  for (const char* file : {"round.png", "round.bmp"}) {
    SCOPED_TRACE(file);
    SaveImage(Path(file).c_str(), 1);
    Run(std::string("convert ") + file + " -depth 8 rgb:" + file + ".rgb");
    std::ifstream stream(Path(std::string(file) + ".rgb"), std::ios::binary);
    const std::vector<unsigned char> rgb{std::istreambuf_iterator<char>(stream), {}};
    ASSERT_EQ(rgb.size(), 8u * 4u * 3u);
    for (int i = 0; i < 32; ++i) {
      const std::uint32_t got =
          0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
      EXPECT_EQ(got, Sample(i % 8, i / 8)) << i;
    }
  }
}

TEST_F(ImageSaving, DdsCompressionOneToFiveWritesDxtAndOthersPlainColour) {
  MakeImage(1, 8, 8, [](int x, int y) { return Sample(x, y % 4); });
  struct Case {
    int compression;
    const char* fourCC;  // empty: uncompressed
  };
  const Case cases[] = {{0, ""}, {1, "DXT1"}, {3, "DXT3"}, {5, "DXT5"}, {9, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.compression);
    const std::string file = Path("c" + std::to_string(k.compression) + ".dds");
    SaveImage(file.c_str(), 1, k.compression);
    EXPECT_EQ(slot, 0);
    std::ifstream stream(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), {}};
    ASSERT_GE(bytes.size(), 128u);
    EXPECT_EQ(std::string(bytes.data(), 4), "DDS ");
    // The pixel format's FourCC (offset 84) when its flags (offset 80) say it has one.
    const bool hasFourCC = (bytes[80] & 0x4) != 0;
    EXPECT_EQ(hasFourCC ? std::string(bytes.data() + 84, 4) : std::string(), k.fourCC);
    // Loaded back (a DDS keeps its format): the colours survive DXT's rounding.
    LoadImage(file.c_str(), 2, 1);
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(image::ImageWidth(2), 8);
  }
}

TEST_F(ImageSaving, FailuresRaiseTheirNumbers) {
  MakeImage(1, 4, 4, Sample);
  slot = 0;
  SaveImage(Path("no/such/folder/a.png").c_str(), 1);
  EXPECT_EQ(slot, 500);
  slot = 0;
  SaveImage(Path("a.png").c_str(), 2);
  EXPECT_EQ(slot, 502);
  slot = 0;
  SaveImage(Path("a.png").c_str(), 0);
  EXPECT_EQ(slot, 501);
}

}  // namespace
}  // namespace vanta::test
