// Volume textures on the device: what creation accepts, the sizes of the mip chain, the memory a
// lock hands out, and the locks the device refuses.
#include "platform/gpu/testing.h"
#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {
namespace {

using gpu::Result;
namespace format = gpu::format;

class VolumeTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    CreateDevice();
    gpu::Caps caps;
    ASSERT_EQ(device->GetDeviceCaps(caps), Result::Ok);
    maxExtent = caps.maxVolumeExtent;
  }
  void TearDown() override {
    for (gpu::Resource* volume : volumes) volume->Release();
    DeviceTest::TearDown();
  }

  Result Create(std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                std::uint32_t levels, std::uint32_t usage = 0, gpu::Format f = format::A8R8G8B8,
                gpu::Pool pool = gpu::Pool::Managed) {
    gpu::VolumeTexture* volume = nullptr;
    const Result result =
        device->CreateVolumeTexture(width, height, depth, levels, usage, f, pool, volume);
    EXPECT_EQ(volume != nullptr, result == Result::Ok);
    if (volume) volumes.push_back(volume);
    made = volume;
    return result;
  }

  std::uint32_t maxExtent = 0;
  gpu::VolumeTexture* made = nullptr;  // by the last Create
  std::vector<gpu::Resource*> volumes;
};

TEST_F(VolumeTest, CreationChecksSizesLevelsUsageAndFormat) {
  // GL promises 3D textures of at least 256 each way.
  ASSERT_GE(maxExtent, 256u);
  struct Case {
    const char* name;
    std::uint32_t width, height, depth, levels, usage;
    gpu::Format format;
    gpu::Pool pool;
    Result expected;
  };
  const std::uint32_t m = maxExtent;
  const std::uint32_t a = format::A8R8G8B8;
  const gpu::Pool managed = gpu::Pool::Managed;
  const Case cases[] = {
      {"zero width", 0, 4, 4, 1, 0, a, managed, Result::InvalidCall},
      {"zero height", 4, 0, 4, 1, 0, a, managed, Result::InvalidCall},
      {"zero depth", 4, 4, 0, 1, 0, a, managed, Result::InvalidCall},
      {"deepest", 1, 1, m, 1, 0, a, managed, Result::Ok},
      {"too wide", m + 1, 1, 1, 1, 0, a, managed, Result::InvalidCall},
      {"too high", 1, m + 1, 1, 1, 0, a, managed, Result::InvalidCall},
      {"too deep", 1, 1, m + 1, 1, 0, a, managed, Result::InvalidCall},
      {"whole chain of the deepest side", 2, 2, 16, 5, 0, a, managed, Result::Ok},
      {"a level past the chain", 2, 2, 16, 6, 0, a, managed, Result::InvalidCall},
      {"render target", 4, 4, 4, 1, gpu::usage::RenderTarget, a, gpu::Pool::Default,
       Result::InvalidCall},
      {"depth-stencil", 4, 4, 4, 1, gpu::usage::DepthStencil, a, gpu::Pool::Default,
       Result::InvalidCall},
      {"generated mips", 4, 4, 4, 0, gpu::usage::AutoGenMipMap, a, managed, Result::InvalidCall},
      {"dynamic", 4, 4, 4, 1, gpu::usage::Dynamic, a, gpu::Pool::Default, Result::Ok},
      {"system memory", 4, 4, 4, 1, 0, format::L8, gpu::Pool::SystemMem, Result::Ok},
      {"scratch", 4, 4, 4, 1, 0, format::R5G6B5, gpu::Pool::Scratch, Result::Ok},
      {"depth format", 4, 4, 4, 1, 0, format::D16, managed, Result::NotAvailable},
      {"palette format", 4, 4, 4, 1, 0, format::P8, managed, Result::NotAvailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Create(c.width, c.height, c.depth, c.levels, c.usage, c.format, c.pool), c.expected);
  }
}

TEST_F(VolumeTest, DxtVolumesNeedGlToStoreThemCompressed) {
  gpu::UseSoftwareDxtForTesting(true);
  const Result decoded = Create(8, 8, 2, 1, 0, format::DXT1);
  gpu::UseSoftwareDxtForTesting(false);
  EXPECT_EQ(decoded, Result::NotAvailable);
  const Result stored = Create(8, 8, 2, 1, 0, format::DXT5);
  ASSERT_TRUE(stored == Result::Ok || stored == Result::NotAvailable);
  if (stored != Result::Ok) GTEST_SKIP() << "GL keeps no DXT volumes";
  // Slices are rows of 4 x 4 blocks; boxes start on block corners.
  gpu::LockedBox locked;
  const gpu::Box unaligned{2, 0, 4, 4, 0, 1};
  EXPECT_EQ(made->LockBox(0, locked, &unaligned, 0), Result::InvalidCall);
  ASSERT_EQ(made->LockBox(0, locked, nullptr, 0), Result::Ok);
  EXPECT_EQ(locked.rowPitch, 32);
  EXPECT_EQ(locked.slicePitch, 64);
  EXPECT_EQ(made->UnlockBox(0), Result::Ok);
}

TEST_F(VolumeTest, EachLevelHalvesEveryDimensionDownToOne) {
  ASSERT_EQ(Create(8, 4, 2, 0, gpu::usage::Dynamic, format::X8R8G8B8, gpu::Pool::Default),
            Result::Ok);
  const std::uint32_t sizes[][3] = {{8, 4, 2}, {4, 2, 1}, {2, 1, 1}, {1, 1, 1}};
  ASSERT_EQ(made->GetLevelCount(), 4u);
  for (std::uint32_t level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    const gpu::VolumeDesc desc = made->GetLevelDesc(level);
    EXPECT_EQ(desc.width, sizes[level][0]);
    EXPECT_EQ(desc.height, sizes[level][1]);
    EXPECT_EQ(desc.depth, sizes[level][2]);
    EXPECT_EQ(desc.format, format::X8R8G8B8);
    EXPECT_EQ(desc.usage, gpu::usage::Dynamic);
    EXPECT_EQ(desc.pool, gpu::Pool::Default);
  }
  EXPECT_EQ(made->GetLevelDesc(4).width, 0u);
}

TEST_F(VolumeTest, LockedBoxStartsAtItsCornerInTheFormatsExactLayout) {
  struct Case {
    gpu::Format format;
    std::uint32_t width, height, depth, bytesPerTexel;
  };
  for (const Case& c : {Case{format::A8R8G8B8, 4, 2, 3, 4}, Case{format::R8G8B8, 3, 3, 2, 3},
                        Case{format::L8, 5, 1, 4, 1}}) {
    SCOPED_TRACE(c.format);
    ASSERT_EQ(Create(c.width, c.height, c.depth, 1, 0, c.format), Result::Ok);
    // Every byte of the level numbered in memory order.
    gpu::LockedBox whole;
    ASSERT_EQ(made->LockBox(0, whole, nullptr, 0), Result::Ok);
    EXPECT_EQ(whole.rowPitch, static_cast<std::int32_t>(c.width * c.bytesPerTexel));
    EXPECT_EQ(whole.slicePitch, static_cast<std::int32_t>(c.width * c.height * c.bytesPerTexel));
    for (std::int32_t i = 0; i < whole.slicePitch * static_cast<std::int32_t>(c.depth); ++i)
      static_cast<std::uint8_t*>(whole.bits)[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(made->UnlockBox(0), Result::Ok);

    const gpu::Box corner{c.width - 1, c.height - 1, c.width, c.height, c.depth - 1, c.depth};
    gpu::LockedBox part;
    ASSERT_EQ(made->LockBox(0, part, &corner, gpu::lock::ReadOnly), Result::Ok);
    const std::size_t last = static_cast<std::size_t>(whole.slicePitch) * c.depth - c.bytesPerTexel;
    EXPECT_EQ(*static_cast<std::uint8_t*>(part.bits), static_cast<std::uint8_t>(last));
    EXPECT_EQ(part.rowPitch, whole.rowPitch);
    EXPECT_EQ(part.slicePitch, whole.slicePitch);
    ASSERT_EQ(made->UnlockBox(0), Result::Ok);
  }
}

TEST_F(VolumeTest, LockMisuseIsAnInvalidCall) {
  ASSERT_EQ(Create(4, 4, 4, 2), Result::Ok);
  struct Case {
    const char* name;
    std::uint32_t level;
    gpu::Box box;
  };
  const Case cases[] = {
      {"level past the chain", 2, {0, 0, 1, 1, 0, 1}},
      {"right past the width", 0, {0, 0, 5, 4, 0, 4}},
      {"bottom past the height", 0, {0, 0, 4, 5, 0, 4}},
      {"back past the depth", 0, {0, 0, 4, 4, 0, 5}},
      {"past a lower level's size", 1, {0, 0, 2, 2, 1, 3}},
      {"no columns", 0, {2, 0, 2, 4, 0, 4}},
      {"no slices", 0, {0, 0, 4, 4, 3, 3}},
      {"back before front", 0, {0, 0, 4, 4, 3, 1}},
      {"left wrapping past the largest int", 0, {0xFFFFFFFE, 0, 4, 4, 0, 4}},
  };
  gpu::LockedBox locked;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(made->LockBox(c.level, locked, &c.box, 0), Result::InvalidCall);
  }
  EXPECT_EQ(made->UnlockBox(0), Result::InvalidCall);  // not locked
  EXPECT_EQ(made->UnlockBox(2), Result::InvalidCall);
  ASSERT_EQ(made->LockBox(1, locked, nullptr, 0), Result::Ok);
  EXPECT_EQ(made->LockBox(1, locked, nullptr, 0), Result::InvalidCall);  // already locked
  EXPECT_EQ(made->LockBox(0, locked, nullptr, 0), Result::Ok);           // other levels are free
  EXPECT_EQ(made->UnlockBox(0), Result::Ok);
  EXPECT_EQ(made->UnlockBox(1), Result::Ok);
}

TEST_F(VolumeTest, OnlyVolumesInGlCanBeSetAndABoundOneOutlivesItsCreatorsReference) {
  ASSERT_EQ(Create(2, 2, 2, 1, 0, format::A8R8G8B8, gpu::Pool::SystemMem), Result::Ok);
  EXPECT_EQ(device->SetTexture(0, made), Result::InvalidCall);
  gpu::VolumeTexture* volume = nullptr;
  ASSERT_EQ(
      device->CreateVolumeTexture(2, 2, 2, 1, 0, format::A8R8G8B8, gpu::Pool::Managed, volume),
      Result::Ok);
  ASSERT_EQ(device->SetTexture(3, volume), Result::Ok);
  EXPECT_EQ(volume->Release(), 1u);  // the device's reference is left
  gpu::LockedBox locked;
  ASSERT_EQ(volume->LockBox(0, locked, nullptr, 0), Result::Ok);
  ASSERT_EQ(volume->UnlockBox(0), Result::Ok);
  EXPECT_EQ(volume->AddRef(), 2u);
  ASSERT_EQ(device->SetTexture(3, nullptr), Result::Ok);
  EXPECT_EQ(volume->Release(), 0u);
}

}  // namespace
}  // namespace vanta::test
