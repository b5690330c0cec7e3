// Every stored format's bytes through GL and back: pixels written with a lock, sampled into an
// A8R8G8B8 render target; colours drawn by GL, read back through a lock in the format's layout.
// DXT blocks are written by hand from the published block layout.
#include <cstdlib>

#include "platform/gpu/dxt.h"
#include "platform/gpu/testing.h"
#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {
namespace {

using gpu::Result;
namespace format = gpu::format;

TEST(FormatFacts, BitsBytesAndRows) {
  struct Case {
    gpu::Format format;
    int bits, bytes;
    std::size_t rowOfFive;
  };
  const Case cases[] = {
      {format::R8G8B8, 24, 3, 15},       {format::X8R8G8B8, 32, 4, 20},
      {format::A8B8G8R8, 0, 4, 20},      {format::A8L8, 16, 2, 10},
      {format::A8P8, 8, 2, 10},          {format::A4L4, 8, 1, 5},
      {format::A16B16G16R16F, 0, 8, 40}, {format::DXT1, 0, 0, 16},
      {format::DXT5, 0, 0, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gpu::FormatBits(c.format), c.bits) << c.format;
    EXPECT_EQ(gpu::FormatBytesPerPixel(c.format), c.bytes) << c.format;
    EXPECT_EQ(gpu::RowBytes(c.format, 5), c.rowOfFive) << c.format;
  }
  EXPECT_TRUE(gpu::IsDepthFormat(format::D15S1));
  EXPECT_FALSE(gpu::IsDepthFormat(format::L8));
  EXPECT_TRUE(gpu::IsCompressedFormat(format::DXT3));
  EXPECT_FALSE(gpu::IsCompressedFormat(format::A8));
}

struct UploadCase {
  gpu::Format format;
  std::vector<std::uint8_t> bytes;     // the first row's pixels in memory order
  std::vector<std::uint32_t> sampled;  // what they sample as, 0xAARRGGBB
};

// Channels within one step of the expected value (formats of fewer than 8 bits a channel are
// widened by GL's own rounding).
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xFF),
              e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > 1)
      return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
  }
  return ::testing::AssertionSuccess();
}

class FormatTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CreateDevice();
  }

  // Sampled pixels of a texture level's first row, through StretchRect into A8R8G8B8.
  std::vector<std::uint32_t> Sampled(gpu::Texture* texture, int width, int height) {
    gpu::Surface* level = nullptr;
    EXPECT_EQ(texture->GetSurfaceLevel(0, level), Result::Ok);
    gpu::Surface* target = RenderTarget(width, height);
    EXPECT_EQ(device->StretchRect(level, nullptr, target, nullptr, gpu::TextureFilter::Point),
              Result::Ok);
    level->Release();
    return Words(target);
  }
};

TEST_F(FormatTest, LockedBytesSampleAsTheirFormatSays) {
  const UploadCase cases[] = {
      {format::A8R8G8B8,
       {0x10, 0x20, 0x30, 0x40, 0xFF, 0x00, 0x00, 0x00},
       {0x40302010, 0x000000FF}},
      {format::X8R8G8B8,
       {0x10, 0x20, 0x30, 0x00, 0xFF, 0x00, 0x00, 0x7F},
       {0xFF302010, 0xFF0000FF}},
      {format::R8G8B8, {0x10, 0x20, 0x30, 0xFF, 0x00, 0x00}, {0xFF302010, 0xFF0000FF}},
      {format::R5G6B5, {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x84}, {0xFFFF0000, 0xFF00FF00, 0xFF848284}},
      {format::X1R5G5B5, {0x00, 0x7C, 0x1F, 0x00}, {0xFFFF0000, 0xFF0000FF}},
      {format::A1R5G5B5, {0x00, 0xFC, 0xE0, 0x03}, {0xFFFF0000, 0x0000FF00}},
      {format::A4R4G4B4, {0x0F, 0xF0, 0x34, 0x12}, {0xFF0000FF, 0x11223344}},
      {format::X4R4G4B4, {0x34, 0x02}, {0xFF223344}},
      {format::R3G3B2, {0xE0, 0x1C, 0x03}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}},
      {format::A8R3G3B2, {0xE3, 0x80}, {0x80FF00FF}},
      {format::A8B8G8R8, {0x10, 0x20, 0x30, 0x40}, {0x40102030}},
      {format::L8, {0x80, 0x00}, {0xFF808080, 0xFF000000}},
      {format::A8, {0x80}, {0x80000000}},
      {format::A8L8, {0x40, 0xC0}, {0xC0404040}},
      {format::A4L4, {0x3C}, {0x33CCCCCC}},
  };
  for (const UploadCase& c : cases) {
    SCOPED_TRACE(c.format);
    const int width = static_cast<int>(c.sampled.size());
    gpu::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(width, 2, 1, 0, c.format, gpu::Pool::Managed, texture),
              Result::Ok);
    gpu::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), Result::Ok);
    ASSERT_EQ(gpu::RowBytes(c.format, width), c.bytes.size());
    std::memcpy(locked.bits, c.bytes.data(), c.bytes.size());
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
    const std::vector<std::uint32_t> sampled = Sampled(texture, width, 2);
    for (int x = 0; x < width; ++x) EXPECT_TRUE(Near(sampled[x], c.sampled[x])) << "pixel " << x;
    // The lock still returns the bytes as written.
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, gpu::lock::ReadOnly), Result::Ok);
    EXPECT_EQ(std::memcmp(locked.bits, c.bytes.data(), c.bytes.size()), 0);
    texture->UnlockRect(0);
    texture->Release();
  }
}

struct ReadbackCase {
  gpu::Format format;
  std::vector<std::uint8_t> bytes;  // what red, green, transparent blue, white read back as
};

TEST_F(FormatTest, DrawnPixelsReadBackInTheFormatsLayout) {
  gpu::Texture* source = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 1, 1, 0, format::A8R8G8B8, gpu::Pool::Managed, source),
            Result::Ok);
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF};
  gpu::LockedRect locked;
  ASSERT_EQ(source->LockRect(0, locked, nullptr, 0), Result::Ok);
  std::memcpy(locked.bits, colours, sizeof colours);
  source->UnlockRect(0);
  gpu::Surface* sourceLevel = nullptr;
  ASSERT_EQ(source->GetSurfaceLevel(0, sourceLevel), Result::Ok);

  const ReadbackCase cases[] = {
      {format::A8R8G8B8, {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 0, 255, 255, 255, 255}},
      {format::X8R8G8B8, {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255}},
      {format::R8G8B8, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}},
      {format::R5G6B5, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF}},
      {format::X1R5G5B5, {0x00, 0xFC, 0xE0, 0x83, 0x1F, 0x80, 0xFF, 0xFF}},
      {format::A1R5G5B5, {0x00, 0xFC, 0xE0, 0x83, 0x1F, 0x00, 0xFF, 0xFF}},
      {format::A4R4G4B4, {0x00, 0xFF, 0xF0, 0xF0, 0x0F, 0x00, 0xFF, 0xFF}},
      {format::A8R3G3B2, {0xE0, 0xFF, 0x1C, 0xFF, 0x03, 0x00, 0xFF, 0xFF}},
  };
  for (const ReadbackCase& c : cases) {
    SCOPED_TRACE(c.format);
    gpu::Texture* target = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 1, 1, gpu::usage::RenderTarget, c.format, gpu::Pool::Default,
                                    target),
              Result::Ok);
    gpu::Surface* level = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, level), Result::Ok);
    ASSERT_EQ(device->StretchRect(sourceLevel, nullptr, level, nullptr, gpu::TextureFilter::Point),
              Result::Ok);
    ASSERT_EQ(level->LockRect(locked, nullptr, gpu::lock::ReadOnly), Result::Ok);
    const std::vector<std::uint8_t> read(
        static_cast<const std::uint8_t*>(locked.bits),
        static_cast<const std::uint8_t*>(locked.bits) + c.bytes.size());
    EXPECT_EQ(read, c.bytes);
    level->UnlockRect();
    level->Release();
    target->Release();
  }
  sourceLevel->Release();
  source->Release();
}

// A 4 x 4 DXT1 block: red and blue endpoints (red > blue: four-colour mode) and one index per row.
constexpr std::uint8_t kDxt1Block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
constexpr std::uint32_t kDxt1Rows[4] = {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA};

TEST_F(FormatTest, HandMadeDxt1BlockSamplesAsItsPalette) {
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, format::DXT1, gpu::Pool::Managed, texture),
            Result::Ok);
  gpu::LockedRect locked;
  const gpu::Rect unaligned{1, 0, 4, 4};
  EXPECT_EQ(texture->LockRect(0, locked, &unaligned, 0), Result::InvalidCall);
  ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), Result::Ok);
  EXPECT_EQ(locked.pitch, 8);
  std::memcpy(locked.bits, kDxt1Block, sizeof kDxt1Block);
  texture->UnlockRect(0);
  const std::vector<std::uint32_t> sampled = Sampled(texture, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_TRUE(Near(sampled[y * 4 + x], kDxt1Rows[y])) << x << "," << y;
  texture->Release();
}

// Blocks covering both DXT1 modes (with the transparent index) and both DXT5 alpha modes.
struct DxtCase {
  gpu::Format format;
  std::vector<std::uint8_t> block;
};

TEST_F(FormatTest, SoftwareDecoderMatchesGl) {
  const DxtCase cases[] = {
      {format::DXT1, {0x00, 0xF8, 0x1F, 0x00, 0x1B, 0x6C, 0xB1, 0xE4}},
      {format::DXT1, {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xB1, 0x6C, 0x1B}},  // three colours
      {format::DXT3,
       {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0xE0, 0x07, 0x1F, 0x00, 0x1B, 0x6C, 0xB1,
        0xE4}},
      {format::DXT5,
       {0xF0, 0x10, 0x88, 0xC6, 0xFA, 0x05, 0x39, 0x77, 0x00, 0xF8, 0xE0, 0x07, 0x1B, 0x6C, 0xB1,
        0xE4}},
      {format::DXT5,
       {0x20, 0xD0, 0x88, 0xC6, 0xFA, 0x05, 0x39, 0x77, 0x00, 0xF8, 0xE0, 0x07, 0x1B, 0x6C, 0xB1,
        0xE4}},  // six alphas, 0 and 255
  };
  for (const DxtCase& c : cases) {
    SCOPED_TRACE(c.format);
    std::uint32_t decoded[16];
    gpu::DecodeDxt(c.format, c.block.data(), c.block.size(), 4, 4,
                   reinterpret_cast<std::uint8_t*>(decoded));
    gpu::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, c.format, gpu::Pool::Managed, texture), Result::Ok);
    gpu::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), Result::Ok);
    std::memcpy(locked.bits, c.block.data(), c.block.size());
    texture->UnlockRect(0);
    const std::vector<std::uint32_t> sampled = Sampled(texture, 4, 4);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(Near(decoded[i], sampled[i])) << "texel " << i;
    texture->Release();
  }
}

TEST_F(FormatTest, DxtWithoutGlSupportIsDecodedOnUpload) {
  gpu::UseSoftwareDxtForTesting(true);
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 8, 1, 0, format::DXT1, gpu::Pool::Managed, texture),
            Result::Ok);
  gpu::LockedRect locked;
  const gpu::Rect secondBlock{0, 4, 4, 8};
  ASSERT_EQ(texture->LockRect(0, locked, &secondBlock, 0), Result::Ok);
  std::memcpy(locked.bits, kDxt1Block, sizeof kDxt1Block);
  texture->UnlockRect(0);
  const std::vector<std::uint32_t> sampled = Sampled(texture, 4, 8);
  gpu::UseSoftwareDxtForTesting(false);
  for (int y = 0; y < 4; ++y) EXPECT_EQ(sampled[(y + 4) * 4 + 1], kDxt1Rows[y]) << y;
  texture->Release();
}

}  // namespace
}  // namespace vanta::test
