// Damaged and hostile files fail with InvalidCall and touch nothing: every prefix of real files,
// and headers that claim more than the file holds.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gfxutil/image_file.h"
#include "tests/gfxutil/picture_fixture.h"

namespace vanta::test {
namespace {

class HostileFiles : public PictureTest {
 protected:
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  // Loads the file into a surface filled with a marker; a failed load leaves the marker whole.
  gpu::Result Load(const std::string& name) {
    gpu::Surface* surface = Offscreen(8, 8);
    Write(surface, {0, 0, 8, 8}, [](int, int) { return 0x12345678u; });
    const gpu::Result result = gfxutil::LoadSurfaceFromFile(
        surface, nullptr, Path(name).c_str(), nullptr, gfxutil::filter::Box, 0, nullptr);
    if (result != gpu::Result::Ok) {
      for (const std::uint32_t word : Words(surface)) EXPECT_EQ(word, 0x12345678u) << name;
    }
    return result;
  }
};

// Every file cut short at any point either fails cleanly or (for kinds whose decoders fill in
// missing data) succeeds; none may crash, and a cut inside the header always fails.
TEST_F(HostileFiles, TruncatedFilesFailCleanly) {
  MakeSource("source.png");
  const std::vector<std::pair<std::string, std::string>> files = {
      {"b24.bmp", "convert source.png -alpha off BMP3:b24.bmp"},
      {"rle8.bmp", "convert source.png -colors 100 -type Palette -compress RLE BMP3:rle8.bmp"},
      {"a.png", "convert source.png PNG32:a.png"},
      {"a.jpg", "convert source.png -alpha off ppm:- | cjpeg > a.jpg"},
      {"a.tga", "convert source.png -compress RLE a.tga"},
      {"a.dds", "nvcompress -bc3 source.png a.dds > /dev/null"},
      {"cube.dds", "nvassemble -cube source.png source.png source.png source.png source.png "
                   "source.png -o cube.dds > /dev/null"}};
  for (const auto& [name, command] : files) {
    Run(command);
    const std::vector<std::uint8_t> whole = FileBytes(Path(name));
    for (std::size_t length = 0; length < whole.size(); length += 1 + length / 8) {
      WriteFile("cut", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)});
      const gpu::Result result = Load("cut");
      if (length < 18) {
        EXPECT_EQ(result, gpu::Result::InvalidCall) << name << " cut at " << length;
      }
    }
  }
}

std::vector<std::uint8_t> Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A bitmap header (40-byte info header) for width x height at `bits` with `compression`.
std::vector<std::uint8_t> BitmapHeader(std::int32_t width, std::int32_t height,
                                       std::uint16_t bits, std::uint32_t compression) {
  return Join({{'B', 'M'}, Le32(0), Le32(0), Le32(54 + 1024), Le32(40),
               Le32(static_cast<std::uint32_t>(width)), Le32(static_cast<std::uint32_t>(height)),
               {1, 0, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)},
               Le32(compression), Le32(0), Le32(0), Le32(0), Le32(0), Le32(0)});
}

std::vector<std::uint8_t> DdsHeader(std::uint32_t width, std::uint32_t height,
                                    std::uint32_t mips, std::uint32_t fourCC,
                                    std::uint32_t caps2) {
  std::vector<std::uint8_t> h = Join({{'D', 'D', 'S', ' '}, Le32(124), Le32(0x21007),
                                      Le32(height), Le32(width), Le32(0), Le32(0), Le32(mips)});
  h.resize(4 + 76, 0);
  h = Join({h, Le32(32), Le32(4), Le32(fourCC), Le32(0), Le32(0), Le32(0), Le32(0), Le32(0),
            Le32(0x1000), Le32(caps2), Le32(0), Le32(0), Le32(0)});
  return h;
}

TEST_F(HostileFiles, HeadersClaimingMoreThanTheFileHoldsFail) {
  const std::vector<std::uint8_t> palette(1024, 0x40);
  const std::vector<std::uint8_t> few(64, 0x11);
  const std::uint32_t dxt1 = gpu::format::DXT1;
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
      {"huge bitmap", Join({BitmapHeader(30000, 30000, 24, 0), few})},
      {"negative width", Join({BitmapHeader(-8, 8, 24, 0), few})},
      {"bitmap rows missing", Join({BitmapHeader(8, 8, 32, 0), few})},
      {"bitmap zero bits", Join({BitmapHeader(8, 8, 0, 0), few})},
      {"run-length into a huge picture", Join({BitmapHeader(32768, 8192, 8, 1), palette, few})},
      {"huge dds", Join({DdsHeader(32768, 32768, 1, dxt1, 0), few})},
      {"dds levels missing", Join({DdsHeader(64, 64, 7, dxt1, 0), few})},
      {"dds cube missing faces", Join({DdsHeader(4, 4, 1, dxt1, 0x200 | 0x400), few})},
      {"dds unknown format", Join({DdsHeader(4, 4, 1, 0x31313131, 0), few})},
      {"png header only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
      {"empty", {}},
  };
  for (const auto& [what, bytes] : cases) {
    WriteFile("hostile", bytes);
    gfxutil::ImageInfo info;
    const gpu::Result infoResult = gfxutil::GetImageInfoFromFile(Path("hostile").c_str(), info);
    // These headers are sound in themselves; only their pixels are missing or too many.
    if (what != "dds levels missing" && what != "bitmap rows missing" &&
        what != "run-length into a huge picture") {
      EXPECT_EQ(infoResult, gpu::Result::InvalidCall) << what;
    }
    EXPECT_EQ(Load("hostile"), gpu::Result::InvalidCall) << what;
  }
  EXPECT_EQ(Load("no such file"), gpu::Result::InvalidCall);
}

// Run-length escapes that move outside the picture, and palette indices past the palette, are
// ignored: the file loads and nothing outside the picture is written.
TEST_F(HostileFiles, RunLengthEscapesStayInsideThePicture) {
  std::vector<std::uint8_t> palette(8, 0);
  palette[4] = 0xFF, palette[5] = 0xFF, palette[6] = 0xFF;  // entry 1 white, 2 entries in all
  std::vector<std::uint8_t> header = BitmapHeader(4, 4, 8, 1);
  header[10] = 54 + 8, header[11] = 0;  // pixels right after the 2-entry palette
  header[46] = 2;                       // colours used
  const std::vector<std::uint8_t> runs = {
      4,   1,                  // bottom row: four white texels
      0,   2, 200, 200,        // move far outside
      255, 1,                  // a run past the right edge
      0,   3, 1, 9, 1, 0,      // literal run with an index past the palette
      0,   1};
  WriteFile("runs.bmp", Join({header, palette, runs}));
  gpu::Surface* surface = Offscreen(4, 4);
  ASSERT_EQ(gfxutil::LoadSurfaceFromFile(surface, nullptr, Path("runs.bmp").c_str(), nullptr,
                                         gfxutil::filter::None, 0, nullptr),
            gpu::Result::Ok);
  const std::vector<std::uint32_t> words = Words(surface);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(words[12 + x], 0xFFFFFFFFu) << x;  // bottom row
  EXPECT_EQ(words[0], 0xFF000000u);
}

}  // namespace
}  // namespace vanta::test
