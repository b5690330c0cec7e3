// Saved files are read back by ImageMagick with the pixels that were saved; DXT saves keep the
// picture within DXT's error and decode in ImageMagick exactly as here.
#include <gtest/gtest.h>

#include "platform/gfxutil/image_file.h"
#include "tests/gfxutil/picture_fixture.h"

namespace vanta::test {
namespace {

using namespace gpu::format;

struct Save {
  const char* file;
  gfxutil::FileFormat format;
  gpu::Format surfaceFormat;
  int tolerance;
};

void PrintTo(const Save& save, std::ostream* out) { *out << save.file; }

const Save kSaves[] = {
    {"alpha.bmp", gfxutil::FileFormat::Bmp, A8R8G8B8, 0},
    {"plain.bmp", gfxutil::FileFormat::Bmp, X8R8G8B8, 0},
    {"plain.dib", gfxutil::FileFormat::Dib, R5G6B5, 0},
    {"alpha.png", gfxutil::FileFormat::Png, A8R8G8B8, 0},
    {"plain.png", gfxutil::FileFormat::Png, X8R8G8B8, 0},
    {"alpha.tga", gfxutil::FileFormat::Tga, A8R8G8B8, 0},
    {"plain.ppm", gfxutil::FileFormat::Ppm, X8R8G8B8, 0},
    {"alpha.dds", gfxutil::FileFormat::Dds, A8R8G8B8, 0},
    // ImageMagick widens 5- and 6-bit channels by truncation, the device by rounding.
    {"sixteen.dds", gfxutil::FileFormat::Dds, R5G6B5, 1},
    {"small.dds", gfxutil::FileFormat::Dds, A4R4G4B4, 0},
    {"photo.jpg", gfxutil::FileFormat::Jpg, X8R8G8B8, 10},
};

class Saving : public PictureTest, public ::testing::WithParamInterface<Save> {};

TEST_P(Saving, WritesWhatImageMagickReadsBack) {
  const Save& save = GetParam();
  // JPEG gets a smooth picture: its error at sharp edges is no measure of the writer.
  if (save.format == gfxutil::FileFormat::Jpg)
    Run("convert -size 29x19 gradient:'#ff8000-#0040c0' source.png");
  else
    MakeSource("source.png");
  gpu::Surface* surface = Offscreen(29, 19, save.surfaceFormat);
  ASSERT_EQ(gfxutil::LoadSurfaceFromFile(surface, nullptr, Path("source.png").c_str(), nullptr,
                                         gfxutil::filter::None, 0, nullptr),
            gpu::Result::Ok);
  // What the surface holds, as 32-bit colour.
  gpu::Surface* held = Offscreen(29, 19);
  ASSERT_EQ(gfxutil::LoadSurfaceFromSurface(held, nullptr, surface, nullptr,
                                            gfxutil::filter::None, 0),
            gpu::Result::Ok);
  const Pixels saved{29, 19, Words(held)};

  ASSERT_EQ(gfxutil::SaveSurfaceToFile(Path(save.file).c_str(), save.format, surface, nullptr),
            gpu::Result::Ok);
  ExpectPixelsNear(saved, Decoded(save.file), save.tolerance, save.file);
}

INSTANTIATE_TEST_SUITE_P(ReadByImageMagick, Saving, ::testing::ValuesIn(kSaves),
                         [](const auto& test) {
                           std::string name = test.param.file;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

TEST_F(PictureTest, SavesARectangle) {
  MakeSource("source.png");
  gpu::Surface* surface = Offscreen(29, 19);
  ASSERT_EQ(gfxutil::LoadSurfaceFromFile(surface, nullptr, Path("source.png").c_str(), nullptr,
                                         gfxutil::filter::None, 0, nullptr),
            gpu::Result::Ok);
  const gpu::Rect rect{3, 2, 13, 9};
  ASSERT_EQ(gfxutil::SaveSurfaceToFile(Path("part.png").c_str(), gfxutil::FileFormat::Png,
                                       surface, &rect),
            gpu::Result::Ok);
  Run("convert source.png -crop 10x7+3+2 +repage crop.png");
  ExpectPixelsNear(Decoded("crop.png", 0, true), Decoded("part.png"), 0, "rectangle");
  const gpu::Rect outside{20, 10, 30, 12};
  EXPECT_EQ(gfxutil::SaveSurfaceToFile(Path("no.png").c_str(), gfxutil::FileFormat::Png, surface,
                                       &outside),
            gpu::Result::InvalidCall);
}

class DxtSaving : public PictureTest, public ::testing::WithParamInterface<gpu::Format> {};

// A smooth picture with an alpha ramp and a fully transparent corner, made into a DXT texture
// and saved: ImageMagick decodes the file to exactly the texture's pixels, and those stay within
// DXT's error of the picture (DXT1 keeps only whether alpha reaches one half).
TEST_P(DxtSaving, RoundTripsWithinDxtError) {
  const gpu::Format format = GetParam();
  Run("convert -size 32x20 gradient:'#f08020-#2050e0' \\( -size 32x20 gradient:white-gray30 "
      "-fill black -draw 'rectangle 24,0 31,3' \\) -alpha off -compose CopyOpacity -composite "
      "source.png");
  gfxutil::TextureRequest request;
  request.width = request.height = gfxutil::DefaultNonPow2;
  request.mipLevels = 1;
  request.format = format;
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(gfxutil::CreateTextureFromFile(*device, Path("source.png").c_str(), request, nullptr,
                                           texture),
            gpu::Result::Ok);
  ASSERT_EQ(texture->GetLevelDesc(0).format, format);
  ASSERT_EQ(gfxutil::SaveTextureToFile(Path("saved.dds").c_str(), gfxutil::FileFormat::Dds,
                                       texture),
            gpu::Result::Ok);
  gpu::Surface* level = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(0, level), gpu::Result::Ok);
  gpu::Surface* plain = Offscreen(32, 20);
  ASSERT_EQ(gfxutil::LoadSurfaceFromSurface(plain, nullptr, level, nullptr, gfxutil::filter::None,
                                            0),
            gpu::Result::Ok);
  level->Release();
  texture->Release();
  const Pixels texels{32, 20, Words(plain)};

  ExpectPixelsNear(texels, Decoded("saved.dds"), 0, "ImageMagick's decode");
  Pixels original = Decoded("source.png");
  if (format == DXT1)
    for (std::uint32_t& p : original.argb) p = (p >> 24) >= 128 ? p | 0xFF000000u : 0;
  ExpectPixelsNear(original, texels, 12, "the picture");
  gfxutil::ImageInfo info;
  ASSERT_EQ(gfxutil::GetImageInfoFromFile(Path("saved.dds").c_str(), info), gpu::Result::Ok);
  EXPECT_EQ(info.format, format);
}

INSTANTIATE_TEST_SUITE_P(Formats, DxtSaving, ::testing::Values(DXT1, DXT3, DXT5),
                         [](const auto& test) {
                           return test.param == DXT1 ? "DXT1" : test.param == DXT3 ? "DXT3" : "DXT5";
                         });

// A texture's every level goes into the DDS file, where ImageMagick finds each one as raw pixels.
TEST_F(PictureTest, SavesTextureMipChainsAndCubeFaces) {
  MakeSource("source.png");
  gfxutil::TextureRequest request;
  request.width = request.height = 16;
  request.format = A8R8G8B8;
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(gfxutil::CreateTextureFromFile(*device, Path("source.png").c_str(), request, nullptr,
                                           texture),
            gpu::Result::Ok);
  ASSERT_EQ(texture->GetLevelCount(), 5u);
  ASSERT_EQ(gfxutil::SaveTextureToFile(Path("chain.dds").c_str(), gfxutil::FileFormat::Dds,
                                       texture),
            gpu::Result::Ok);
  std::size_t offset = 128;
  for (std::uint32_t level = 0; level < 5; ++level) {
    const std::uint32_t side = 16 >> level;
    gpu::Surface* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(level, surface), gpu::Result::Ok);
    ExpectPixelsNear({side, side, Words(surface)}, RawBgra("chain.dds", side, side, offset), 0,
                     "level " + std::to_string(level));
    surface->Release();
    offset += std::size_t{side} * side * 4;
  }
  texture->Release();

  gpu::CubeTexture* cube = nullptr;
  ASSERT_EQ(device->CreateCubeTexture(4, 1, 0, A8R8G8B8, gpu::Pool::Managed, cube),
            gpu::Result::Ok);
  const std::uint32_t colours[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                    0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};
  for (std::uint32_t face = 0; face < 6; ++face) {
    gpu::Surface* surface = nullptr;
    ASSERT_EQ(cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), 0, surface),
              gpu::Result::Ok);
    Write(surface, {0, 0, 4, 4}, [&](int, int) { return colours[face]; });
    surface->Release();
  }
  ASSERT_EQ(gfxutil::SaveTextureToFile(Path("cube.dds").c_str(), gfxutil::FileFormat::Dds, cube),
            gpu::Result::Ok);
  cube->Release();
  for (int face = 0; face < 6; ++face)
    ExpectPixelsNear({4, 4, std::vector<std::uint32_t>(16, colours[face])},
                     Decoded("cube.dds", face), 0, "face " + std::to_string(face));
}

}  // namespace
}  // namespace vanta::test
