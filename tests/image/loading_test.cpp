// Loading pictures other programs wrote (ImageMagick, cjpeg): the pixels their decoders give,
// the colour key by file name, divides and texture modes, automatic numbers, and failures.
#include "engine/image/services.h"
#include "tests/image/image_fixture.h"

namespace vanta::test {
namespace {

using ImageLoading = EngineTest;

// 4 x 2: red, black, white, blue / black, green, black, a blue of 1.
constexpr std::uint32_t Keyed[8] = {Red, 0, White, Blue, 0, 0xFF008000u, 0, 0xFF000001u};
constexpr std::uint32_t Unkeyed[8] = {Red,   Black,       White, Blue,
                                      Black, 0xFF008000u, Black, 0xFF000001u};
const char* const MakeFourByTwo =
    "convert -size 1x1 xc:red xc:black xc:white xc:blue +append "
    "\\( -size 1x1 xc:black xc:green xc:black 'xc:#000001' +append \\) -append ";

TEST_F(ImageLoading, BlackTurnsTransparentExceptInPngTgaAndDdsFiles) {
  struct Case {
    const char* file;
    bool keyed;
  };
  const Case cases[] = {{"pic.bmp", true},  {"pic.dib", true},  {"PIC.BMP", true},
                        {"pic.png", false}, {"pic.tga", false}, {"pic.dds", false}};
  int id = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    // A .dib file is a bitmap file under another name. ImageMagick stores a TGA's rows as they
    // stand but marks them bottom row first, so the upright picture (as it reads it back with
    // -auto-orient) needs them flipped first.
    const std::string name = k.file;
    Run(std::string(MakeFourByTwo) + (name == "pic.tga" ? "-flip " : "") +
        (name == "pic.dds" ? "-define dds:compression=none " : "") +
        (name == "pic.dib" ? "bmp:" : "") + name);
    for (const int mode : {0, 1}) {
      LoadImage(Path(k.file).c_str(), id, mode);
      ASSERT_EQ(slot, 0);
      EXPECT_EQ(image::ImageWidth(id), 4);
      EXPECT_EQ(image::ImageHeight(id), 2);
      const Picture p = ImagePixels(id);
      ASSERT_EQ(p.pixels.size(), 8u);
      for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Pictures kept in a format without alpha read any alpha byte: compare colour there.
        const std::uint32_t mask = k.keyed ? 0xFFFFFFFFu : 0x00FFFFFFu;
        EXPECT_EQ(p.pixels[i] & mask, (k.keyed ? Keyed[i] : Unkeyed[i]) & mask);
      }
      ++id;
    }
  }
}

TEST_F(ImageLoading, AnotherColourKeyMakesThatColourTransparent) {
  Run(std::string(MakeFourByTwo) + "pic.bmp");
  SetImageColorKey(255, 0, 0);
  LoadImage(Path("pic.bmp").c_str(), 1, 1);
  const Picture p = ImagePixels(1);
  ASSERT_EQ(p.pixels.size(), 8u);
  EXPECT_EQ(p.pixels[0], 0u);
  EXPECT_EQ(p.pixels[1], Black);
}

TEST_F(ImageLoading, JpegPixelsAreTheReferenceDecodersWithinASmallTolerance) {
  Run("convert -size 48x32 gradient:'#204060-#e0c0a0' -fill '#3080d0' -draw 'circle 30,16 40,20' "
      "pic.ppm && cjpeg -quality 90 pic.ppm > pic.jpg && djpeg -pnm pic.jpg > reference.ppm && "
      "convert reference.ppm -depth 8 rgb:reference.rgb");
  LoadImage(Path("pic.jpg").c_str(), 1, 1);
  ASSERT_EQ(slot, 0);
  const Picture p = ImagePixels(1);
  ASSERT_EQ(p.width, 48);
  ASSERT_EQ(p.height, 32);
  std::FILE* file = std::fopen(Path("reference.rgb").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::vector<unsigned char> rgb(48 * 32 * 3);
  ASSERT_EQ(std::fread(rgb.data(), 1, rgb.size(), file), rgb.size());
  std::fclose(file);
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    const std::uint32_t expected =
        0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
    ASSERT_TRUE(Near(p.pixels[i], expected, 3))
        << "pixel " << i << ": " << std::hex << p.pixels[i] << " against " << expected;
    ASSERT_EQ(p.pixels[i] >> 24, 0xFFu);
  }
}

TEST_F(ImageLoading, DivideShrinksTheTextureAndModeZeroKeepsThePicturesSize) {
  Run("convert -size 256x256 gradient:red-blue big.png");
  struct Case {
    int mode, divide;
    std::uint32_t textureWidth, levels;
    int imageWidth;
  };
  const Case cases[] = {{0, 0, 256, 9, 256}, {0, 2, 128, 8, 256},   {1, 2, 128, 1, 128},
                        {1, 3, 85, 1, 85},   {0, 16384, 1, 1, 256}, {1, 16384, 1, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << k.mode << " divide " << k.divide);
    LoadImage(Path("big.png").c_str(), 1, k.mode, k.divide);
    ASSERT_EQ(slot, 0);
    auto* texture = static_cast<gpu::Texture*>(image::GetImageTexture(1));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelDesc(0).width, k.textureWidth);
    EXPECT_EQ(texture->GetLevelDesc(0).height, k.textureWidth);
    EXPECT_EQ(texture->GetLevelCount(), k.levels);
    EXPECT_EQ(image::ImageWidth(1), k.imageWidth);
    EXPECT_FLOAT_EQ(image::ImageUScale(1), 1.0f);
  }
}

TEST_F(ImageLoading, ProgramsReadThePicturesSizeAndMinusOneWithoutAPicture) {
  Run("convert -size 40x30 xc:green wide.png");
  LoadImage(Path("wide.png").c_str(), 2);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(ImageWidth(2), 40);
  EXPECT_EQ(ImageHeight(2), 30);
  EXPECT_EQ(ImageWidth(3), -1);
  EXPECT_EQ(ImageHeight(3), -1);
  EXPECT_EQ(slot, 0);  // asking is not an error
  EXPECT_EQ(ImageWidth(0), -1);
  EXPECT_EQ(slot, 501);
}

TEST_F(ImageLoading, ModeTwoMakesACubeTextureFromACubeMap) {
  Run("convert -size 8x8 xc:orange square.png");
  LoadImage(Path("square.png").c_str(), 1, 2);
  ASSERT_EQ(slot, 0);
  gpu::BaseTexture* texture = image::GetImageTexture(1);
  ASSERT_NE(dynamic_cast<gpu::CubeTexture*>(texture), nullptr);
  EXPECT_EQ(image::ImageWidth(1), 8);
}

TEST_F(ImageLoading, AFailedLoadLeavesNoImageAndRaisesItsNumbers) {
  Run("convert -size 4x4 xc:red pic.png && echo 'not a picture' > bad.png");
  LoadImage(Path("pic.png").c_str(), 3);
  ASSERT_EQ(ImageExist(3), 1);
  struct Case {
    const char* name;
    std::string file;
    int id;
    int error;
  };
  const Case cases[] = {{"missing file", Path("none.png"), 3, 506},
                        {"not a picture", Path("bad.png"), 4, 506},
                        {"number 0", Path("pic.png"), 0, 506},
                        {"number 22000001", Path("pic.png"), 22000001, 506}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    slot = 0;
    LoadImage(k.file.c_str(), k.id);
    EXPECT_EQ(slot, k.error);
  }
  EXPECT_EQ(ImageExist(3), 0);  // the image that was there is gone
  // The number check raises 501 (the command then raises 506 over it).
  slot = 0;
  EXPECT_EQ(image::LoadImageService(Path("pic.png").c_str(), 0, 0), 0);
  EXPECT_EQ(slot, 501);
}

TEST_F(ImageLoading, AutomaticNumbersAreNegativeAndShareOneLoadPerName) {
  Run("convert -size 4x4 xc:red a.png && convert -size 4x4 xc:blue b.png");
  const std::string a = Path("a.png"), b = Path("b.png");
  EXPECT_EQ(image::LoadImageAutoId(a.c_str()), -1);
  EXPECT_EQ(image::LoadImageAutoId(a.c_str()), -1);
  EXPECT_EQ(image::LoadImageAutoId(b.c_str()), -2);
  EXPECT_EQ(image::LoadImageAutoId(Path("none.png").c_str()), 0);
  EXPECT_EQ(slot, 0);
}

TEST_F(ImageLoading, MediaNamesAreFoundInTheProgramsMediaFolder) {
  Run("mkdir -p media && convert -size 6x5 xc:red media/Snow.png");
  GetCoreData()->ProgramFolder = Path("");
  LoadImage("snow.png", 1);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(image::ImageWidth(1), 6);
  EXPECT_STREQ(image::ImageFileName(1), "snow.png");
}

}  // namespace
}  // namespace vanta::test
