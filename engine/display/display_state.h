// The display module's one state: the device object and the device, the presentation parameters
// of the last set-up, the adapters with their mode lists, the accepted mode and the scene flags.
// Every display file works on this record; other modules reach the device through services.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"
#include "platform/win/win.h"

namespace vanta::display {

inline constexpr std::size_t AdapterNameLimit = 256;

struct AdapterInfo {
  std::string name;  // the identifier's description, at most AdapterNameLimit bytes
  gpu::Caps caps;
  gpu::AdapterIdentifier identifier;
  gpu::DisplayMode currentMode;
  std::vector<gpu::DisplayMode> modes;  // refresh-rate variants collapsed
};

struct DisplayState {
  gpu::Object* direct3D = nullptr;
  gpu::Device* device = nullptr;
  std::optional<gpu::PresentParameters> presentParams;
  std::vector<AdapterInfo> adapters;
  std::string cardName;          // adapter 0's name
  gpu::DisplayMode desktopMode;  // its format is the back-buffer format of windowed devices
  int modeWidth = 0, modeHeight = 0, modeDepth = 0;  // the last accepted mode
  int windowed = 1;
  std::uint32_t behaviourFlags = 0;
  bool lockable = false;
  gpu::Format backBufferFormat = gpu::format::Unknown;  // of full-screen devices
  gpu::Format depthFormat = gpu::format::Unknown;
  int extraWidth = 0, extraHeight = 0;  // how much larger the chosen mode is than the request
  bool waitForRetrace = true;
  win::Window deviceWindow = nullptr;  // the window the device draws into
  bool sceneBegun = false;
  bool setupDone = false;
  bool depthBufferOn = false;
  bool softwareVertexFallback = false;  // the last creation fell back to software vertices
};

DisplayState& State();

// Two modes of the same size and bits per pixel: one entry where modes are listed.
inline bool SameSizeAndDepth(const gpu::DisplayMode& a, const gpu::DisplayMode& b) {
  return a.width == b.width && a.height == b.height &&
         gpu::FormatBits(a.format) == gpu::FormatBits(b.format);
}

}  // namespace vanta::display
