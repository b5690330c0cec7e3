// CreateDisplayDevice: presentation parameters for the accepted mode (windowed on the desktop's
// format, or full screen on the format of the matching listed mode), a depth-stencil format, and
// the device itself, falling back to software vertex processing, with its initial states.
#include "engine/display/device_creation.h"

#include <cstring>

#include "engine/display/display_state.h"
#include "engine/display/services.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta::display {

namespace {

constexpr std::uint32_t PresentIntervalOne = 1, PresentIntervalImmediate = 0x80000000u;
constexpr std::uint32_t InitialAmbient = 0xFF323232u;
constexpr std::uint32_t TwoSamples = 2;

// On this card family windowed devices get a discarded, two-sample back buffer (the rule the
// engine has always applied on current operating systems).
bool CardWantsMultisampling(const std::string& cardName) {
  return cardName.size() > 6 && std::strncmp(cardName.c_str(), "NVIDIA", 6) == 0;
}

// The format of the last listed mode of adapter 0 with the accepted size and depth.
gpu::Format FullScreenFormat(const DisplayState& s) {
  gpu::Format format = gpu::format::R8G8B8;
  if (s.adapters.empty()) return format;
  for (const gpu::DisplayMode& mode : s.adapters[0].modes)
    if (static_cast<int>(mode.width) == s.modeWidth &&
        static_cast<int>(mode.height) == s.modeHeight &&
        gpu::FormatBits(mode.format) == s.modeDepth)
      format = mode.format;
  return format;
}

void RaiseCreationFailure(gpu::Result result) {
  switch (result) {
    case gpu::Result::InvalidCall:
      RaiseError(1511);
      break;
    case gpu::Result::NotAvailable:
      RaiseError(1512);
      break;
    case gpu::Result::OutOfVideoMemory:
      RaiseError(1513);
      break;
    default:
      break;
  }
}

void SetInitialStates(gpu::Device& device) {
  device.SetSamplerState(0, gpu::ss::MagFilter, gpu::tfilter::Linear);
  device.SetSamplerState(0, gpu::ss::MinFilter, gpu::tfilter::Linear);
  device.SetSamplerState(0, gpu::ss::MipFilter, gpu::tfilter::Linear);
  device.SetRenderState(gpu::rs::DitherEnable, 1);
  device.SetRenderState(gpu::rs::ZEnable, gpu::zb::True);
  device.SetRenderState(gpu::rs::ShadeMode, gpu::shade::Gouraud);
  device.SetRenderState(gpu::rs::SpecularEnable, 0);
  device.SetRenderState(gpu::rs::Lighting, 1);
  device.SetRenderState(gpu::rs::CullMode, gpu::cull::None);
  device.SetRenderState(gpu::rs::Ambient, InitialAmbient);
}

bool CreateDevice(gpu::PresentParameters& parameters, win::Window window) {
  DisplayState& s = State();
  ReleaseDevice();
  parameters.deviceWindow = window;
  s.softwareVertexFallback = false;

  gpu::Device* device = nullptr;
  gpu::Result result = s.direct3D->CreateDevice(0, gpu::DeviceType::Hardware, window,
                                                s.behaviourFlags, parameters, device);
  if (!gpu::Succeeded(result)) {
    result = s.direct3D->CreateDevice(0, gpu::DeviceType::Hardware, window,
                                      gpu::behaviour::SoftwareVertexProcessing, parameters, device);
    if (!gpu::Succeeded(result)) {
      ShowRuntimeError("Unable to create device");
      RaiseCreationFailure(result);
      return false;
    }
    s.softwareVertexFallback = true;
  }
  if (!device) {
    RaiseError(1511);
    return false;
  }
  s.device = device;
  SetInitialStates(*device);
  if (GetCoreData()->ParentWindow == 0) ClearDisplay(0, 0, 0);
  return true;
}

}  // namespace

gpu::Format FindDepthFormat(gpu::Format format) {
  gpu::Object* object = State().direct3D;
  if (!object) return gpu::format::Unknown;
  for (gpu::Format candidate : DepthFormatCandidates) {
    if (gpu::Succeeded(object->CheckDeviceFormat(0, gpu::DeviceType::Hardware, format,
                                                 gpu::usage::DepthStencil, candidate)) &&
        gpu::Succeeded(object->CheckDepthStencilMatch(0, gpu::DeviceType::Hardware, format, format,
                                                      candidate)))
      return candidate;
  }
  return gpu::format::Unknown;
}

void ReleaseDevice() {
  DisplayState& s = State();
  if (!s.device) return;
  if (s.sceneBegun) s.device->EndScene();
  s.sceneBegun = false;
  ReleaseSurfaces();
  delete s.device;
  s.device = nullptr;
}

bool CreateDisplayDevice() {
  DisplayState& s = State();
  if (!s.direct3D) {
    ShowRuntimeError("Invalid D3D pointer for Setup ( )");
    RaiseError(1510);
    return false;
  }
  gpu::PresentParameters p;
  p.backBufferWidth = static_cast<std::uint32_t>(s.modeWidth);
  p.backBufferHeight = static_cast<std::uint32_t>(s.modeHeight);
  p.backBufferCount = 1;
  p.multiSampleType = 0;
  p.swapEffect = gpu::SwapEffect::Copy;
  p.enableAutoDepthStencil = true;
  s.depthBufferOn = true;
  p.flags = s.lockable ? gpu::presentflag::LockableBackBuffer : 0;
  p.fullScreenRefreshRate = 0;

  if (s.windowed) {
    p.windowed = true;
    p.backBufferFormat = s.desktopMode.format;
    s.depthFormat = FindDepthFormat(p.backBufferFormat);
    if (s.depthFormat == gpu::format::Unknown)
      ShowRuntimeError("Failed to find valid stencil buffer");
    if (CardWantsMultisampling(s.cardName)) {
      p.swapEffect = gpu::SwapEffect::Discard;
      p.flags = gpu::presentflag::DiscardDepthStencil;
      p.multiSampleType = TwoSamples;
      p.multiSampleQuality = 0;
    }
  } else {
    s.backBufferFormat = FullScreenFormat(s);
    s.depthFormat = FindDepthFormat(s.backBufferFormat);
    p.windowed = false;
    p.backBufferFormat = s.backBufferFormat;
  }
  p.autoDepthStencilFormat = s.depthFormat;
  p.presentationInterval = s.waitForRetrace ? PresentIntervalOne : PresentIntervalImmediate;
  s.presentParams = p;
  return CreateDevice(*s.presentParams, s.deviceWindow);
}

}  // namespace vanta::display
