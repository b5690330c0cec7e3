// Textures from files (sizes, levels and formats chosen for the caller), the colour key, the
// filters, conversions between surface formats, and mip chains filled from a level.
#include <gtest/gtest.h>

#include "platform/gfxutil/image_file.h"
#include "tests/gfxutil/picture_fixture.h"

namespace vanta::test {
namespace {

using namespace gpu::format;

class Textures : public PictureTest {
 protected:
  gpu::Texture* FromFile(const std::string& name, const gfxutil::TextureRequest& request) {
    gpu::Texture* texture = nullptr;
    EXPECT_EQ(gfxutil::CreateTextureFromFile(*device, Path(name).c_str(), request, nullptr,
                                             texture),
              gpu::Result::Ok)
        << name;
    return texture;
  }

  // A picture given as 0xAARRGGBB words, written by ImageMagick as a 32-bit PNG.
  void MakePng(const std::string& name, std::uint32_t width, std::uint32_t height,
               const std::vector<std::uint32_t>& argb) const {
    std::vector<std::uint8_t> rgba;
    for (const std::uint32_t p : argb)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                               static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    std::ofstream(Path(name + ".rgba"), std::ios::binary)
        .write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    Run("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
        " -depth 8 rgba:" + name + ".rgba PNG32:" + name);
  }
};

struct Defaults {
  const char* command;  // makes "f" from source.png
  gpu::Format textureFormat;
};

// The file's format when the device samples it as stored, 32-bit colour otherwise; sizes round
// up to powers of two and the chain is full. Every file is named f.png whatever it holds: the
// kind comes from the bytes.
TEST_F(Textures, DefaultsFollowTheFile) {
  MakeSource("source.png");
  const Defaults cases[] = {
      {"convert source.png PNG32:f.png", A8R8G8B8},
      {"convert source.png -alpha off PNG24:f.png", X8R8G8B8},
      {"convert source.png -alpha off -colorspace Gray -depth 8 f.png", L8},
      {"convert source.png -alpha off -colors 20 PNG8:f.png", A8R8G8B8},
      {"convert source.png -alpha off BMP3:f.png", X8R8G8B8},
      {"convert source.png -depth 16 PNG64:f.png", A8R8G8B8},
      {"nvcompress -bc1 source.png f.png > /dev/null", DXT1},
  };
  for (const Defaults& c : cases) {
    SCOPED_TRACE(c.command);
    Run(c.command);
    gpu::Texture* texture = FromFile("f.png", {});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelDesc(0).format, c.textureFormat);
    EXPECT_EQ(texture->GetLevelDesc(0).width, 32u);
    EXPECT_EQ(texture->GetLevelDesc(0).height, 32u);
    EXPECT_EQ(texture->GetLevelCount(), 6u);
    texture->Release();
  }
}

// Pixels equal to the key (compared as 32-bit colour) become transparent black; no others do.
TEST_F(Textures, ColourKeyClearsExactlyTheKeyedPixels) {
  MakeSource("source.png");
  Run("convert source.png -alpha off BMP3:keyed.bmp");
  gfxutil::TextureRequest request;
  request.width = request.height = gfxutil::DefaultNonPow2;
  request.mipLevels = 1;
  request.format = A8R8G8B8;
  request.colourKey = 0xFF000000u;
  gpu::Texture* texture = FromFile("keyed.bmp", request);
  Pixels expected = Decoded("keyed.bmp");
  int keyed = 0;
  for (std::uint32_t& p : expected.argb)
    if (p == 0xFF000000u) p = 0, ++keyed;
  EXPECT_EQ(keyed, 20);  // the 5 x 4 black box
  ExpectPixelsNear(expected, TextureLevel(texture, 0), 0, "keyed");
  texture->Release();
}

struct Scaling {
  std::uint32_t filter;
  std::uint32_t width, height;
  std::vector<std::uint32_t> expected;
};

TEST_F(Textures, FiltersScaleAsNamed) {
  const std::uint32_t r = 0xFFFF0000u, g = 0xFF00FF00u, b = 0xFF0000FFu, w = 0xFFFFFFFFu;
  MakePng("two.png", 2, 2, {r, g, b, w});
  MakePng("pair.png", 2, 1, {r, g});
  MakePng("four.png", 4, 4, {r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, 0xFF000000u});
  const std::vector<std::pair<std::string, Scaling>> cases = {
      {"two.png", {gfxutil::filter::Point, 4, 4, {r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, w}}},
      {"two.png", {gfxutil::filter::Box, 4, 4, {r, r, g, g, r, r, g, g, b, b, w, w, b, b, w, w}}},
      {"two.png", {gfxutil::filter::None, 3, 1, {r, g, 0}}},
      {"pair.png", {gfxutil::filter::Linear, 4, 1, {r, 0xFFBF4000u, 0xFF40BF00u, g}}},
      {"pair.png", {gfxutil::filter::Linear, 3, 1, {r, 0xFF808000u, g}}},
      {"four.png", {gfxutil::filter::Box, 2, 2, {r, g, b, 0xFFBFBFBFu}}},
      {"four.png", {gfxutil::filter::Point, 2, 2, {r, g, b, 0xFF000000u}}},
      {"four.png", {gfxutil::filter::Box, 1, 1, {0xFF707070u}}},  // 7 of 16 texels per channel
  };
  for (const auto& [file, scaling] : cases) {
    SCOPED_TRACE(file + " filter " + std::to_string(scaling.filter) + " to " +
                 std::to_string(scaling.width) + "x" + std::to_string(scaling.height));
    gpu::Surface* surface = Offscreen(scaling.width, scaling.height);
    ASSERT_EQ(gfxutil::LoadSurfaceFromFile(surface, nullptr, Path(file).c_str(), nullptr,
                                           scaling.filter, 0, nullptr),
              gpu::Result::Ok);
    ExpectPixelsNear({scaling.width, scaling.height, scaling.expected},
                     {scaling.width, scaling.height, Words(surface)}, 1, file);
  }
}

// Conversions between surface formats round to the nearest value of the narrower channel, and
// source and destination rectangles pick the parts.
TEST_F(Textures, SurfacesConvertBetweenFormatsAndRectangles) {
  gpu::Surface* source = Offscreen(4, 2);
  Write(source, {0, 0, 4, 2}, [](int x, int y) {
    const std::uint32_t row[2][4] = {{0xFFFF0000u, 0xFF808080u, 0x80FFFFFFu, 0x00000000u},
                                     {0xFF123456u, 0xFF000000u, 0xFFFFFFFFu, 0xFF00FF00u}};
    return row[y][x];
  });
  struct Target {
    gpu::Format format;
    std::vector<std::uint8_t> firstRow;  // the bytes of the converted top row
  };
  const Target targets[] = {
      {R5G6B5, {0x00, 0xF8, 0x10, 0x84, 0xFF, 0xFF, 0x00, 0x00}},
      {A1R5G5B5, {0x00, 0xFC, 0x10, 0xC2, 0xFF, 0xFF, 0x00, 0x00}},
      {A4R4G4B4, {0x00, 0xFF, 0x88, 0xF8, 0xFF, 0x8F, 0x00, 0x00}},
      {L8, {0x4D, 0x80, 0xFF, 0x00}},
      {A8L8, {0x4D, 0xFF, 0x80, 0xFF, 0xFF, 0x80, 0x00, 0x00}},
      {R8G8B8, {0x00, 0x00, 0xFF, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}},
  };
  for (const Target& target : targets) {
    SCOPED_TRACE(target.format);
    gpu::Surface* converted = Offscreen(4, 2, target.format);
    ASSERT_EQ(gfxutil::LoadSurfaceFromSurface(converted, nullptr, source, nullptr,
                                              gfxutil::filter::None, 0),
              gpu::Result::Ok);
    gpu::LockedRect locked;
    ASSERT_EQ(converted->LockRect(locked, nullptr, gpu::lock::ReadOnly), gpu::Result::Ok);
    const auto* bytes = static_cast<const std::uint8_t*>(locked.bits);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + target.firstRow.size()), target.firstRow);
    ASSERT_EQ(converted->UnlockRect(), gpu::Result::Ok);
  }

  gpu::Surface* part = Offscreen(3, 3);
  Write(part, {0, 0, 3, 3}, [](int, int) { return 0xFF0000FFu; });
  const gpu::Rect from{1, 0, 3, 2}, to{1, 1, 3, 3};
  ASSERT_EQ(gfxutil::LoadSurfaceFromSurface(part, &to, source, &from, gfxutil::filter::None,
                                            0xFF000000u),
            gpu::Result::Ok);
  EXPECT_EQ(Words(part), (std::vector<std::uint32_t>{0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu,
                                                     0xFF0000FFu, 0xFF808080u, 0x80FFFFFFu,
                                                     0xFF0000FFu, 0x00000000u, 0xFFFFFFFFu}));
  const gpu::Rect outside{2, 0, 5, 2};
  EXPECT_EQ(gfxutil::LoadSurfaceFromSurface(part, nullptr, source, &outside,
                                            gfxutil::filter::None, 0),
            gpu::Result::InvalidCall);
}

// Every level below the source is the 2 x 2 box average of the one above; cube faces too.
TEST_F(Textures, FilterTextureFillsTheChainWithBoxAverages) {
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 0, 0, A8R8G8B8, gpu::Pool::Managed, texture),
            gpu::Result::Ok);
  gpu::Surface* top = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(0, top), gpu::Result::Ok);
  Write(top, {0, 0, 4, 4}, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>((x + 4 * y) * 16) << 16 |
           static_cast<std::uint32_t>(x < 2 ? 0 : 200);
  });
  top->Release();
  ASSERT_EQ(gfxutil::FilterTexture(texture, gfxutil::Default, gfxutil::Default), gpu::Result::Ok);
  // Red per quadrant: (0+16+64+80)/4 = 40, 72, 168, 200; blue 0 left, 200 right.
  EXPECT_EQ(TextureLevel(texture, 1).argb, (std::vector<std::uint32_t>{0xFF280000u, 0xFF4800C8u,
                                                                0xFFA80000u, 0xFFC800C8u}));
  EXPECT_EQ(TextureLevel(texture, 2).argb, std::vector<std::uint32_t>{0xFF780064u});
  EXPECT_EQ(gfxutil::FilterTexture(texture, 3, gfxutil::Default), gpu::Result::InvalidCall);
  texture->Release();

  gpu::CubeTexture* cube = nullptr;
  ASSERT_EQ(device->CreateCubeTexture(2, 0, 0, A8R8G8B8, gpu::Pool::Managed, cube),
            gpu::Result::Ok);
  for (std::uint32_t face = 0; face < 6; ++face) {
    gpu::Surface* surface = nullptr;
    ASSERT_EQ(cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), 0, surface),
              gpu::Result::Ok);
    Write(surface, {0, 0, 2, 2}, [&](int x, int) { return x == 0 ? 0xFF000000u : 0xFF000000u | (face * 40); });
    surface->Release();
  }
  ASSERT_EQ(gfxutil::FilterTexture(cube, 0, gfxutil::filter::Box), gpu::Result::Ok);
  for (std::uint32_t face = 0; face < 6; ++face) {
    gpu::Surface* surface = nullptr;
    ASSERT_EQ(cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), 1, surface),
              gpu::Result::Ok);
    EXPECT_EQ(Words(surface), std::vector<std::uint32_t>{0xFF000000u | (face * 20)}) << face;
    surface->Release();
  }
  cube->Release();
}

TEST_F(Textures, ACubeFromOnePictureHasItOnEveryFace) {
  MakePng("face.png", 2, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0});
  gpu::CubeTexture* cube = nullptr;
  gfxutil::TextureRequest request;
  request.mipLevels = 1;
  ASSERT_EQ(gfxutil::CreateCubeTextureFromFile(*device, Path("face.png").c_str(), request, nullptr, cube),
            gpu::Result::Ok);
  for (std::uint32_t face = 0; face < 6; ++face) {
    gpu::Surface* surface = nullptr;
    ASSERT_EQ(cube->GetCubeMapSurface(static_cast<gpu::CubeFace>(face), 0, surface), gpu::Result::Ok);
    EXPECT_EQ(Words(surface), (std::vector<std::uint32_t>{0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0})) << face;
    surface->Release();
  }
  cube->Release();
}

}  // namespace
}  // namespace vanta::test
