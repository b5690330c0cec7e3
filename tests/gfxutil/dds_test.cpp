// DDS files written by ImageMagick and by the texture compressor's tools: DXT1/3/5 and plain
// colour, mip chains and cube maps, read with the pixels ImageMagick decodes from them.
#include <gtest/gtest.h>

#include "platform/gfxutil/image_file.h"
#include "tests/gfxutil/picture_fixture.h"

namespace vanta::test {
namespace {

using namespace gpu::format;

struct DdsFile {
  const char* file;
  const char* command;  // makes `file` from source.png
  gpu::Format format;
  std::uint32_t levels;
};

void PrintTo(const DdsFile& dds, std::ostream* out) { *out << dds.file; }

const DdsFile kDdsFiles[] = {
    {"im1.dds", "convert source.png -define dds:compression=dxt1 -define dds:mipmaps=0 im1.dds",
     DXT1, 1},
    {"im5.dds", "convert source.png -define dds:compression=dxt5 -define dds:mipmaps=0 im5.dds",
     DXT5, 1},
    {"imnone.dds",
     "convert source.png -define dds:compression=none -define dds:mipmaps=0 imnone.dds",
     A8R8G8B8, 1},
    {"nv1.dds", "nvcompress -bc1 source.png nv1.dds", DXT1, 5},
    {"nv3.dds", "nvcompress -alpha -bc2 source.png nv3.dds", DXT3, 5},
    {"nv5.dds", "nvcompress -alpha -bc3 source.png nv5.dds", DXT5, 5},
    {"nvrgb.dds", "nvcompress -alpha -rgb source.png nvrgb.dds", A8R8G8B8, 5},
};

class DdsReader : public PictureTest, public ::testing::WithParamInterface<DdsFile> {};

TEST_P(DdsReader, GivesTheTopLevelImageMagickDecodes) {
  const DdsFile& dds = GetParam();
  MakeSource("source.png");
  Run(dds.command + std::string(" > /dev/null"));
  gfxutil::ImageInfo info;
  ASSERT_EQ(gfxutil::GetImageInfoFromFile(Path(dds.file).c_str(), info), gpu::Result::Ok);
  EXPECT_EQ(info.width, 29u);
  EXPECT_EQ(info.height, 19u);
  EXPECT_EQ(info.format, dds.format);
  EXPECT_EQ(info.mipLevels, dds.levels);
  EXPECT_EQ(info.kind, gfxutil::ResourceKind::Texture);
  EXPECT_EQ(info.fileFormat, gfxutil::FileFormat::Dds);
  ExpectPixelsNear(Decoded(dds.file), Loaded(dds.file), 0, dds.file);
}

INSTANTIATE_TEST_SUITE_P(WrittenByOthers, DdsReader, ::testing::ValuesIn(kDdsFiles),
                         [](const auto& test) {
                           std::string name = test.param.file;
                           return name.substr(0, name.find('.'));
                         });

class DdsTextures : public PictureTest {
 protected:
  // Level `level` of a texture, converted to A8R8G8B8 by the layer.
  Pixels LevelPixels(gpu::Texture* texture, std::uint32_t level) {
    gpu::Surface* surface = nullptr;
    EXPECT_EQ(texture->GetSurfaceLevel(level, surface), gpu::Result::Ok);
    const gpu::SurfaceDesc desc = surface->GetDesc();
    gpu::Surface* plain = Offscreen(desc.width, desc.height);
    EXPECT_EQ(gfxutil::LoadSurfaceFromSurface(plain, nullptr, surface, nullptr,
                                              gfxutil::filter::None, 0),
              gpu::Result::Ok);
    surface->Release();
    return {desc.width, desc.height, Words(plain)};
  }
};

// Stored levels are used as they are, found at their places in the file: each level of a
// 32-bit chain is what ImageMagick reads as raw pixels where the DDS layout puts that level.
TEST_F(DdsTextures, MipChainsKeepTheStoredLevels) {
  MakeSource("source.png");
  Run("convert source.png -resize 32x32! square.png");
  for (const std::string command :
       {"nvcompress -alpha -rgb square.png chain.dds",
        "convert square.png -define dds:compression=none -define dds:mipmaps=5 chain.dds"}) {
    SCOPED_TRACE(command);
    Run(command + " > /dev/null");
    gfxutil::TextureRequest request;
    request.width = request.height = gfxutil::DefaultNonPow2;
    request.mipLevels = gfxutil::FromFile;
    gpu::Texture* texture = nullptr;
    ASSERT_EQ(gfxutil::CreateTextureFromFile(*device, Path("chain.dds").c_str(), request, nullptr,
                                             texture),
              gpu::Result::Ok);
    ASSERT_EQ(texture->GetLevelCount(), 6u);
    EXPECT_EQ(texture->GetLevelDesc(0).format, A8R8G8B8);
    std::size_t offset = 128;
    for (std::uint32_t level = 0; level < 6; ++level) {
      const std::uint32_t side = 32 >> level;
      ExpectPixelsNear(RawBgra("chain.dds", side, side, offset), LevelPixels(texture, level), 0,
                       "level " + std::to_string(level));
      offset += std::size_t{side} * side * 4;
    }
    texture->Release();
  }
}

TEST_F(DdsTextures, CubeMapsGiveEveryFace) {
  const char* colours[6] = {"red", "lime", "blue", "yellow", "cyan", "magenta"};
  const std::uint32_t expected[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                     0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};
  std::string faces;
  for (const char* colour : colours) {
    Run(std::string("convert -size 8x8 xc:") + colour + " " + colour + ".png");
    faces += std::string(colour) + ".png ";
  }
  Run("nvassemble -cube " + faces + "-o cube.dds > /dev/null");

  gfxutil::ImageInfo info;
  ASSERT_EQ(gfxutil::GetImageInfoFromFile(Path("cube.dds").c_str(), info), gpu::Result::Ok);
  EXPECT_EQ(info.kind, gfxutil::ResourceKind::CubeTexture);
  EXPECT_EQ(info.width, 8u);

  gfxutil::TextureRequest request;
  request.width = gfxutil::DefaultNonPow2;
  gpu::CubeTexture* cube = nullptr;
  ASSERT_EQ(gfxutil::CreateCubeTextureFromFile(*device, Path("cube.dds").c_str(), request, nullptr,
                                               cube),
            gpu::Result::Ok);
  EXPECT_EQ(cube->GetLevelCount(), 4u);  // a full chain made below the stored level
  for (std::uint32_t face = 0; face < 6; ++face) {
    for (std::uint32_t level = 0; level < 4; ++level) {
      gpu::Surface* surface = nullptr;
      ASSERT_EQ(cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), level, surface),
                gpu::Result::Ok);
      gpu::Surface* plain = Offscreen(8 >> level, 8 >> level);
      ASSERT_EQ(gfxutil::LoadSurfaceFromSurface(plain, nullptr, surface, nullptr,
                                                gfxutil::filter::None, 0),
                gpu::Result::Ok);
      surface->Release();
      const Pixels decoded = Decoded("cube.dds", static_cast<int>(face));
      if (level == 0) ExpectPixelsNear(decoded, {8, 8, Words(plain)}, 0, colours[face]);
      for (const std::uint32_t word : Words(plain)) ASSERT_EQ(word, expected[face]) << level;
    }
  }
  cube->Release();
}

}  // namespace
}  // namespace vanta::test
