// Images made and changed in place: grabbing the screen, pixel access, translucency, creating
// images under a used number, deleting them under their users, and the sampler settings.
#include <cstdio>

#include "engine/image/services.h"
#include "tests/image/image_fixture.h"

namespace vanta::test {
namespace {

using Images = EngineTest;

// A 40 x 30 picture with black left half and a colour per place on the right.
std::uint32_t Scene(int x, int y) {
  return x < 20 ? Black
                : 0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 |
                      static_cast<std::uint32_t>(y * 8) << 8 | 0x40u;
}

TEST_F(Images, GetImageCopiesTheScreenRectangleWithTheKeyForTypesZeroAndOne) {
  MakeImage(9, 40, 30, Scene);
  PasteImage(9, 100, 50);
  struct Case {
    int type;
    bool keyed, resized;
  };
  for (const Case& k :
       {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
    SCOPED_TRACE(k.type);
    if (ImageExist(1)) DeleteImage(1);
    GetImage(1, 110, 55, 130, 65, k.type);  // 20 x 10 across the black edge
    ASSERT_EQ(slot, 0);
    EXPECT_EQ(image::ImageWidth(1), 20);
    EXPECT_EQ(image::ImageHeight(1), 10);
    const gpu::SurfaceDesc top =
        static_cast<gpu::Texture*>(image::GetImageTexture(1))->GetLevelDesc(0);
    EXPECT_EQ(top.width, k.resized ? 32u : 20u);
    EXPECT_EQ(top.height, k.resized ? 16u : 10u);
    if (k.resized) continue;  // stretched: checked through pasting below
    const Picture p = ImagePixels(1);
    ASSERT_EQ(p.pixels.size(), 200u);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        const std::uint32_t screen = Scene(x + 10, y + 5);
        EXPECT_EQ(p.At(x, y), k.keyed && screen == Black ? 0u : screen) << x << "," << y;
      }
  }
  // A resized grab pasted back at its own size shows the same picture.
  GetImage(2, 110, 55, 130, 65, 2);
  PasteImage(2, 300, 300);
  const Picture back = BackBuffer();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      EXPECT_TRUE(Near(back.At(300 + x, 300 + y), Scene(x + 10, y + 5), 12))
          << x << "," << y << ": " << std::hex << back.At(300 + x, 300 + y) << " for "
          << Scene(x + 10, y + 5);
}

TEST_F(Images, AGrabIntoALargerTextureKeepsThePictureInItsCorner) {
  MakeImage(9, 40, 30, Scene);
  PasteImage(9, 0, 0);
  GetImage(1, 20, 0, 40, 10, 0);  // texture 32 x 16, picture stretched over it
  GetImage(1, 20, 0, 40, 10, 1);  // same size: into the top-left of the texture
  EXPECT_FLOAT_EQ(image::ImageUScale(1), 20.0f / 32.0f);
  EXPECT_FLOAT_EQ(image::ImageVScale(1), 10.0f / 16.0f);
  const std::string file = Path("corner.png");
  SaveImage(file.c_str(), 1);
  std::FILE* pipe = ::popen(("identify -format '%w %h' " + file).c_str(), "r");
  char size[32] = {};
  ASSERT_NE(std::fgets(size, sizeof size, pipe), nullptr);
  ::pclose(pipe);
  EXPECT_STREQ(size, "20 10");
  // Pasted, the picture shows at its own size.
  ClearDisplay(0, 0, 255);
  PasteImage(1, 200, 200);
  const Picture back = BackBuffer();
  EXPECT_EQ(back.At(219, 209) | 0xFF000000u, Scene(39, 9));
  EXPECT_EQ(back.At(220, 209) | 0xFF000000u, Blue);
}

TEST_F(Images, GetImageRefusesRectanglesOutsideTheSurface) {
  struct Case {
    int id, left, top, right, bottom, error;
  };
  const Case cases[] = {{1, 10, 10, 10, 20, 504}, {1, 10, 20, 20, 10, 504},
                        {1, -1, 0, 10, 10, 504},  {1, 0, -5, 10, 10, 504},
                        {1, 0, 0, 641, 10, 504},  {1, 0, 0, 10, 481, 504},
                        {0, 0, 0, 10, 10, 501},   {22000001, 0, 0, 1, 1, 501}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message()
                 << k.left << "," << k.top << "," << k.right << "," << k.bottom);
    slot = 0;
    GetImage(k.id, k.left, k.top, k.right, k.bottom);
    EXPECT_EQ(slot, k.error);
    EXPECT_EQ(ImageExist(1), 0);
  }
  slot = 0;
  GetImage(1, 0, 0, 640, 480, 3);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(image::ImageWidth(1), 640);
}

TEST_F(Images, LockedPixelsAreAddressedByRowAndColumnWithinTheTexture) {
  MakeSolidImage(1, 8, 6, Black);
  LockImage(1);
  WriteImagePixel(1, 3, 2, 255, 10, 20, 30);
  WriteImagePixel(1, 5, 7, 255, 200, 100, 50);
  for (const auto& [row, column] : {std::pair{6, 0}, {0, 8}, {-1, 0}, {0, -1}, {100000, 100000}})
    WriteImagePixel(1, row, column, 255, 255, 255, 255);  // outside: ignored
  int red = -1, green = -1, blue = -1;
  ReadImagePixel(1, 3, 2, &red, &green, &blue);
  EXPECT_EQ(red, 10);
  EXPECT_EQ(green, 20);
  EXPECT_EQ(blue, 30);
  ReadImagePixel(1, 6, 0, &red, &green, &blue);  // outside: the outputs stay
  EXPECT_EQ(red, 10);
  UnlockImage(1);

  PasteImage(1, 50, 60);
  const Picture back = BackBuffer();
  EXPECT_EQ(back.At(52, 63) | 0xFF000000u, 0xFF0A141Eu);
  EXPECT_EQ(back.At(57, 65) | 0xFF000000u, 0xFFC86432u);
  EXPECT_EQ(CoverageOf(back, White).count, 0);
}

TEST_F(Images, PixelAccessWithoutALockShowsWhyAndTouchesNothing) {
  MakeSolidImage(1, 4, 4, Red);
  const int shown = win::LastMessage().count;
  WriteImagePixel(1, 0, 0, 255, 0, 0, 255);
  EXPECT_EQ(win::LastMessage().text,
            "Unable to modify texture data for image library as it isn't locked");
  int red = -1, green = -1, blue = -1;
  ReadImagePixel(1, 0, 0, &red, &green, &blue);
  EXPECT_EQ(win::LastMessage().text,
            "Unable to get texture data for image library as it isn't locked");
  EXPECT_EQ(red, -1);
  LockImage(1);
  LockImage(1);
  EXPECT_EQ(win::LastMessage().text,
            "Failed to lock image for image library as it's already locked");
  UnlockImage(1);
  UnlockImage(7);  // a missing image: nothing
  EXPECT_EQ(win::LastMessage().count, shown + 3);
  EXPECT_EQ(ImagePixels(1).At(0, 0), Red);
}

TEST_F(Images, TranslucencyGivesEveryNonZeroTexelTheNewAlpha) {
  // Transparent black (as keyed pixels are) stays untouched.
  MakeImage(1, 3, 2, [](int x, int y) { return x == 1 ? 0u : (y == 0 ? Red : 0xFF000000u); });
  SetImageTranslucency(1, 0x40);
  const Picture p = ImagePixels(1);
  EXPECT_EQ(p.At(0, 0), 0x40FF0000u);
  EXPECT_EQ(p.At(1, 0), 0u);
  EXPECT_EQ(p.At(2, 1), 0x40000000u);
}

TEST_F(Images, CreatingAnImageUnderAUsedNumberReplacesIt) {
  gpu::Texture* first = image::CreateImage(5, 16, 16);
  gpu::Texture* second = image::CreateImage(5, 8, 4, 0, gpu::format::A8R8G8B8);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(image::GetImageTexture(5), second);
  EXPECT_EQ(image::ImageWidth(5), 8);
  DeleteImage(5);
  EXPECT_EQ(ImageExist(5), 0);  // no older record left behind

  gpu::Texture* target = image::CreateImage(6, 64, 32, gpu::usage::RenderTarget);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetLevelDesc(0).usage & gpu::usage::RenderTarget, gpu::usage::RenderTarget);
}

gpu::BaseTexture* released = nullptr;

TEST_F(Images, ATextureLetGoIsAnnouncedAndStaysAliveForWhoeverHoldsIt) {
  MakeSolidImage(1, 4, 4, Green);
  gpu::BaseTexture* texture = image::GetImageTexture(1);
  texture->AddRef();  // a user keeping the texture
  image::SetTextureReleasedHook([](gpu::BaseTexture* t) { released = t; });
  LoadImage(Path("none.png").c_str(), 1);  // reloading lets the old texture go
  image::SetTextureReleasedHook(nullptr);
  EXPECT_EQ(released, texture);
  EXPECT_EQ(ImageExist(1), 0);
  // Still usable by its holder.
  gpu::LockedRect locked;
  ASSERT_EQ(static_cast<gpu::Texture*>(texture)->LockRect(0, locked, nullptr, gpu::lock::ReadOnly),
            gpu::Result::Ok);
  EXPECT_EQ(*static_cast<const std::uint32_t*>(locked.bits), Green);
  static_cast<gpu::Texture*>(texture)->UnlockRect(0);
  EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(Images, SamplerCommandsSetSamplerZero) {
  gpu::Device* device = display::GetDevice();
  const auto filters = [device] {
    std::uint32_t mag = 99, min = 99, mip = 99;
    device->GetSamplerState(0, gpu::ss::MagFilter, mag);
    device->GetSamplerState(0, gpu::ss::MinFilter, min);
    device->GetSamplerState(0, gpu::ss::MipFilter, mip);
    return std::vector<std::uint32_t>{mag, min, mip};
  };
  SetTextureFilter(1);
  EXPECT_EQ(filters(), (std::vector<std::uint32_t>{2, 2, 2}));
  SetTextureFilter(0);
  EXPECT_EQ(filters(), (std::vector<std::uint32_t>{0, 0, 0}));
  SetMipmapMode(1);
  EXPECT_EQ(filters(), (std::vector<std::uint32_t>{1, 1, 1}));
  SetMipmapMode(7);  // not a mode: nothing
  EXPECT_EQ(filters(), (std::vector<std::uint32_t>{1, 1, 1}));
  SetMipmapBias(-0.5f);
  std::uint32_t bias = 0;
  device->GetSamplerState(0, gpu::ss::MipMapLodBias, bias);
  EXPECT_EQ(bias, 0xBF000000u);

  SetImageMemoryMode(3);
  EXPECT_EQ(win::LastMessage().text, "Invalid memory mode specified");
  ImageReservedCommand();
  EXPECT_EQ(slot, 116);
}

TEST_F(Images, ImageDataRefusesShortBlocksAndOtherDepths) {
  const std::vector<std::uint32_t> words(16, Red);
  const auto* bytes = reinterpret_cast<const unsigned char*>(words.data());
  image::SetImageData(1, 4, 4, 32, bytes, 63);  // one byte short
  image::SetImageData(2, 4, 4, 24, bytes, 64);
  image::SetImageData(3, 65536, 65536, 32, bytes, 64);
  EXPECT_EQ(ImageExist(1) + ImageExist(2) + ImageExist(3), 0);
  image::SetImageData(4, 4, 4, 16, bytes, 32);
  EXPECT_EQ(ImageExist(4), 1);
  int width = 0, height = 0, depth = 0;
  unsigned char* buffer = nullptr;
  std::size_t size = 0;
  image::GetImageData(4, width, height, depth, buffer, size, 1);
  EXPECT_EQ(depth, 16);
  EXPECT_EQ(size, 32u);
  image::GetImageData(4, width, height, depth, buffer, size, 0);
}

}  // namespace
}  // namespace vanta::test
