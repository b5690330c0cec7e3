// The object and the device's life: adapters, modes, format checks, caps, creation, Reset, the
// lost-device states, and references held by bound resources.
#include <algorithm>

#include "tests/gpu_device/device_fixture.h"

namespace vanta::test {
namespace {

using gpu::Result;
namespace format = gpu::format;

// On adapter 0, every X8R8G8B8 mode reports 60 Hz and is no larger than the desktop. The list is
// sorted, has no duplicates, and includes both 640 x 480 and the desktop size.
TEST_F(DeviceTest, AdapterListsDesktopSizedModesForDisplayFormatsOnly) {
  ASSERT_GE(object->GetAdapterCount(), 1u);
  gpu::AdapterIdentifier id;
  ASSERT_EQ(object->GetAdapterIdentifier(0, id), Result::Ok);
  EXPECT_FALSE(id.description.empty());
  gpu::DisplayMode desktop;
  ASSERT_EQ(object->GetAdapterDisplayMode(0, desktop), Result::Ok);
  EXPECT_EQ(desktop.format, format::X8R8G8B8);

  const std::uint32_t count = object->GetAdapterModeCount(0, format::X8R8G8B8);
  ASSERT_GT(count, 0u);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
  for (std::uint32_t i = 0; i < count; ++i) {
    gpu::DisplayMode mode;
    ASSERT_EQ(object->EnumAdapterModes(0, format::X8R8G8B8, i, mode), Result::Ok);
    EXPECT_EQ(mode.refreshRate, 60u);
    EXPECT_EQ(mode.format, format::X8R8G8B8);
    EXPECT_LE(mode.width, desktop.width);
    EXPECT_LE(mode.height, desktop.height);
    sizes.emplace_back(mode.width, mode.height);
  }
  // Pairs compare by width first, so the list must be ordered by width and then by height.
  EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
  EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::make_pair(640u, 480u)), sizes.end());
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), std::make_pair(desktop.width, desktop.height)),
            sizes.end());

  // The 16-bit display formats give the same count as X8R8G8B8. Formats with alpha or 10-bit
  // channels list no modes.
  EXPECT_EQ(object->GetAdapterModeCount(0, format::R5G6B5), count);
  EXPECT_EQ(object->GetAdapterModeCount(0, format::X1R5G5B5), count);
  EXPECT_EQ(object->GetAdapterModeCount(0, format::A8R8G8B8), 0u);
  EXPECT_EQ(object->GetAdapterModeCount(0, format::A2R10G10B10), 0u);
  gpu::DisplayMode mode;
  // An index equal to count is one past the last mode.
  EXPECT_EQ(object->EnumAdapterModes(0, format::X8R8G8B8, count, mode), Result::InvalidCall);
}

TEST_F(DeviceTest, FormatChecksFollowUsage) {
  struct Case {
    std::uint32_t usage;
    gpu::Format format;
    Result expected;
  };
  // Each row gives a usage, a resource format and the result expected on an X8R8G8B8 adapter.
  // Depth formats pass only with the DepthStencil usage, and compressed formats only with no
  // usage.
  const Case cases[] = {
      {gpu::usage::DepthStencil, format::D16, Result::Ok},
      {gpu::usage::DepthStencil, format::D24S8, Result::Ok},
      {gpu::usage::DepthStencil, format::D24X8, Result::Ok},
      {gpu::usage::DepthStencil, format::D32, Result::Ok},
      {gpu::usage::DepthStencil, format::D15S1, Result::Ok},
      {gpu::usage::DepthStencil, format::D24X4S4, Result::Ok},
      {gpu::usage::DepthStencil, format::A8R8G8B8, Result::NotAvailable},
      {gpu::usage::RenderTarget, format::A8R8G8B8, Result::Ok},
      {gpu::usage::RenderTarget, format::R5G6B5, Result::Ok},
      {gpu::usage::RenderTarget, format::DXT1, Result::NotAvailable},
      {0, format::DXT1, Result::Ok},
      {0, format::DXT5, Result::Ok},
      {0, format::A8L8, Result::Ok},
      {0, format::P8, Result::NotAvailable},
      {0, format::D24S8, Result::NotAvailable},
      {gpu::usage::AutoGenMipMap, format::A8R8G8B8, Result::Ok},
      {gpu::usage::AutoGenMipMap, format::DXT5, Result::NotAvailable},
  };
  for (const Case& c : cases)
    EXPECT_EQ(object->CheckDeviceFormat(0, gpu::DeviceType::Hardware, format::X8R8G8B8, c.usage,
                                        c.format),
              c.expected)
        << "usage " << c.usage << " format " << c.format;
  // A compressed format is refused as the adapter format even when the resource format is plain.
  EXPECT_EQ(object->CheckDeviceFormat(0, gpu::DeviceType::Hardware, format::DXT1, 0, format::L8),
            Result::NotAvailable);
  // A 16-bit colour target may pair with D24S8, but a colour format is refused as the depth
  // format.
  EXPECT_EQ(object->CheckDepthStencilMatch(0, gpu::DeviceType::Hardware, format::X8R8G8B8,
                                           format::R5G6B5, format::D24S8),
            Result::Ok);
  EXPECT_EQ(object->CheckDepthStencilMatch(0, gpu::DeviceType::Hardware, format::X8R8G8B8,
                                           format::X8R8G8B8, format::A8R8G8B8),
            Result::NotAvailable);
}

TEST_F(DeviceTest, CapsComeFromGl) {
  gpu::Caps caps;
  ASSERT_EQ(object->GetDeviceCaps(0, gpu::DeviceType::Hardware, caps), Result::Ok);
  EXPECT_EQ(caps.deviceType, gpu::DeviceType::Hardware);
  EXPECT_GE(caps.maxTextureWidth, 2048u);
  EXPECT_EQ(caps.maxTextureWidth, caps.maxTextureHeight);
  EXPECT_EQ(caps.maxUserClipPlanes, 6u);
  EXPECT_EQ(caps.maxVertexIndex, 65535u);
  EXPECT_EQ(caps.stencilCaps, 0x1FFu);
  EXPECT_EQ(caps.maxTextureBlendStages, 8u);
}

// CreateDevice writes back into parameters. An unset size becomes the 64 x 48 window and the
// format becomes X8R8G8B8, and the viewport covers the whole back buffer.
TEST_F(DeviceTest, CreationFillsWhatWasLeftToTheDevice) {
  CreateDevice();
  EXPECT_EQ(parameters.backBufferWidth, std::uint32_t{kWindowWidth});
  EXPECT_EQ(parameters.backBufferHeight, std::uint32_t{kWindowHeight});
  EXPECT_EQ(parameters.backBufferFormat, format::X8R8G8B8);
  const gpu::SurfaceDesc back = BackBuffer()->GetDesc();
  EXPECT_EQ(back.width, std::uint32_t{kWindowWidth});
  EXPECT_EQ(back.format, format::X8R8G8B8);
  EXPECT_TRUE(back.usage & gpu::usage::RenderTarget);
  gpu::Surface* depth = nullptr;
  ASSERT_EQ(device->GetDepthStencilSurface(depth), Result::Ok);
  EXPECT_EQ(depth->GetDesc().format, format::D24S8);
  gpu::LockedRect locked;
  // The device's depth surface cannot be locked.
  EXPECT_EQ(depth->LockRect(locked, nullptr, 0), Result::InvalidCall);
  // GetDepthStencilSurface added a reference, which is dropped here.
  depth->Release();
  gpu::Viewport viewport;
  device->GetViewport(viewport);
  EXPECT_EQ(viewport.width, std::uint32_t{kWindowWidth});
  EXPECT_EQ(viewport.height, std::uint32_t{kWindowHeight});
}

TEST_F(DeviceTest, CreationRefusesWhatItCannotMake) {
  gpu::PresentParameters bad = parameters;
  bad.deviceWindow = nullptr;
  // Every refused creation, whether from a null window, a Reference device type, a compressed back
  // buffer or a colour depth format, must leave device null, as checked at the end.
  EXPECT_EQ(object->CreateDevice(0, gpu::DeviceType::Hardware, nullptr, 0, bad, device),
            Result::InvalidCall);
  EXPECT_EQ(object->CreateDevice(0, gpu::DeviceType::Reference, window, 0, parameters, device),
            Result::NotAvailable);
  bad = parameters;
  bad.backBufferFormat = format::DXT1;
  EXPECT_EQ(object->CreateDevice(0, gpu::DeviceType::Hardware, window, 0, bad, device),
            Result::NotAvailable);
  bad = parameters;
  bad.autoDepthStencilFormat = format::A8R8G8B8;
  EXPECT_EQ(object->CreateDevice(0, gpu::DeviceType::Hardware, window, 0, bad, device),
            Result::NotAvailable);
  EXPECT_EQ(device, nullptr);
}

TEST_F(DeviceTest, LostDeviceReportsLostThenNotResetUntilReset) {
  CreateDevice();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);
  // After the loss, the first check reports DeviceLost. After a Present, which also fails, every
  // check reports DeviceNotReset. Present keeps failing until Reset succeeds, and then both report
  // Ok.
  device->SimulateDeviceLoss();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceLost);
  EXPECT_EQ(device->Present(nullptr, nullptr), Result::DeviceLost);
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceNotReset);
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceNotReset);
  EXPECT_EQ(device->Present(nullptr, nullptr), Result::DeviceLost);
  ASSERT_EQ(device->Reset(parameters), Result::Ok);
  EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);
  EXPECT_EQ(device->Present(nullptr, nullptr), Result::Ok);
}

TEST_F(DeviceTest, DepthTestingStartsOnOnlyWithTheDevicesOwnDepthBuffer) {
  // The first pass creates the device and the second resets it with no auto depth buffer. ZEnable
  // must follow the flag each time.
  for (bool autoDepth : {true, false}) {
    SCOPED_TRACE(autoDepth);
    parameters.enableAutoDepthStencil = autoDepth;
    if (!device) {
      CreateDevice();
    } else {
      ASSERT_EQ(device->Reset(parameters), Result::Ok);
    }
    // It starts at 7, which is neither True nor False, so a GetRenderState that wrote nothing
    // would fail the check.
    std::uint32_t zEnable = 7;
    device->GetRenderState(gpu::rs::ZEnable, zEnable);
    EXPECT_EQ(zEnable, autoDepth ? gpu::zb::True : gpu::zb::False);
  }
}

TEST_F(DeviceTest, ResetRemakesTheBackBufferAndRestoresDefaultStates) {
  CreateDevice();
  gpu::Surface* target = RenderTarget(8, 8);
  std::uint32_t defaultCull = 0;
  device->GetRenderState(gpu::rs::CullMode, defaultCull);
  // A non-default cull mode and a custom render target are set so the test can show Reset puts
  // both back.
  device->SetRenderState(gpu::rs::CullMode, gpu::cull::None);
  device->SetRenderTarget(0, target);

  parameters.backBufferWidth = 32;
  parameters.backBufferHeight = 16;
  ASSERT_EQ(device->Reset(parameters), Result::Ok);
  const gpu::SurfaceDesc back = BackBuffer()->GetDesc();
  EXPECT_EQ(back.width, 32u);
  EXPECT_EQ(back.height, 16u);
  gpu::Surface* current = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, current), Result::Ok);
  // BackBuffer has already dropped its reference, so this compares pointers only. The reference
  // taken by GetRenderTarget is released on the next line.
  EXPECT_EQ(current, BackBuffer());
  current->Release();
  std::uint32_t cull = 0;
  device->GetRenderState(gpu::rs::CullMode, cull);
  EXPECT_EQ(cull, defaultCull);
  gpu::Viewport viewport;
  device->GetViewport(viewport);
  EXPECT_EQ(viewport.width, 32u);
  EXPECT_EQ(viewport.height, 16u);

  // Resources made before the reset still work.
  ASSERT_EQ(device->ColorFill(target, nullptr, 0xFF123456u), Result::Ok);
  EXPECT_EQ(Words(target)[0], 0xFF123456u);
}

// Counts: creation gives 1 and SetTexture raises it to 2, so Release returns 1. GetTexture adds
// one that its Release removes. AddRef gives 2, unbinding drops it to 1, and the last Release
// reaches 0.
TEST_F(DeviceTest, BoundTextureOutlivesItsCreatorsReferenceUntilUnbound) {
  CreateDevice();
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, format::A8R8G8B8, gpu::Pool::Managed, texture),
            Result::Ok);
  ASSERT_EQ(device->SetTexture(0, texture), Result::Ok);
  EXPECT_EQ(texture->Release(), 1u);  // the device's reference is left
  gpu::BaseTexture* bound = nullptr;
  ASSERT_EQ(device->GetTexture(0, bound), Result::Ok);
  EXPECT_EQ(bound, texture);
  EXPECT_EQ(bound->Release(), 1u);
  gpu::LockedRect locked;
  ASSERT_EQ(texture->LockRect(0, locked, nullptr, 0), Result::Ok);  // still alive
  ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
  EXPECT_EQ(texture->AddRef(), 2u);
  ASSERT_EQ(device->SetTexture(0, nullptr), Result::Ok);
  EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(DeviceTest, LevelSurfacesAreSharedAndKeepTheirTextureAlive) {
  CreateDevice();
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, format::A8R8G8B8, gpu::Pool::Managed, texture),
            Result::Ok);
  // Passing 0 levels for 8 x 8 yields the full chain 8, 4, 2, 1, which is four levels, with level
  // 2 being 2 pixels wide.
  EXPECT_EQ(texture->GetLevelCount(), 4u);
  EXPECT_EQ(texture->GetLevelDesc(2).width, 2u);
  gpu::Surface* first = nullptr;
  gpu::Surface* second = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(1, first), Result::Ok);
  ASSERT_EQ(texture->GetSurfaceLevel(1, second), Result::Ok);
  // Both requests return the same level surface, and each one adds a reference.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetDesc().width, 4u);
  EXPECT_EQ(texture->Release(), 1u);  // the level surface holds the texture
  second->Release();
  gpu::LockedRect locked;
  ASSERT_EQ(first->LockRect(locked, nullptr, 0), Result::Ok);
  // A lock held through the level surface blocks the texture from locking that same level.
  EXPECT_EQ(texture->LockRect(1, locked, nullptr, 0), Result::InvalidCall);  // the same level
  EXPECT_EQ(first->UnlockRect(), Result::Ok);
  EXPECT_EQ(first->Release(), 0u);  // and the texture goes with it
}

TEST_F(DeviceTest, AutoGeneratedMipsShowOneLevel) {
  CreateDevice();
  gpu::Texture* texture = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 0, gpu::usage::AutoGenMipMap, format::A8R8G8B8,
                                  gpu::Pool::Managed, texture),
            Result::Ok);
  // With AutoGenMipMap, only level 0 is visible, so any lock on level 1 is refused.
  EXPECT_EQ(texture->GetLevelCount(), 1u);
  gpu::LockedRect locked;
  EXPECT_EQ(texture->LockRect(1, locked, nullptr, 0), Result::InvalidCall);
  texture->Release();
}

}  // namespace
}  // namespace vanta::test
