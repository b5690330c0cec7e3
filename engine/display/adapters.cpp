// FindHardwareInfo: one record per adapter with its name, hardware capabilities, identifier,
// current mode and the list of its display modes over six formats, refresh-rate variants
// collapsed into one entry.
#include "engine/display/adapters.h"

#include "engine/display/display_state.h"
#include "vanta/core.h"

namespace vanta::display {

namespace {

constexpr gpu::Format ListedFormats[] = {gpu::format::X8R8G8B8, gpu::format::A8R8G8B8,
                                         gpu::format::X1R5G5B5, gpu::format::A1R5G5B5,
                                         gpu::format::R5G6B5,   gpu::format::A2R10G10B10};

// Every mode of every listed format, keeping a mode only when it differs in size or depth from
// the mode enumerated just before it in the same format.
void ReadModes(gpu::Object& object, std::uint32_t adapter, std::vector<gpu::DisplayMode>& modes) {
  modes.clear();
  for (gpu::Format format : ListedFormats) {
    const std::uint32_t count = object.GetAdapterModeCount(adapter, format);
    gpu::DisplayMode previous;
    for (std::uint32_t i = 0; i < count; ++i) {
      gpu::DisplayMode mode;
      if (!gpu::Succeeded(object.EnumAdapterModes(adapter, format, i, mode))) {
        ShowRuntimeError("Failed to enumerate adapter display modes");
        return;
      }
      if (i == 0 || !SameSizeAndDepth(mode, previous)) modes.push_back(mode);
      previous = mode;
    }
  }
}

void ReadAdapter(gpu::Object& object, std::uint32_t index, AdapterInfo& adapter) {
  if (!gpu::Succeeded(object.GetAdapterDisplayMode(index, adapter.currentMode))) {
    ShowRuntimeError("Failed to get adapter display mode");
    return;
  }
  if (!gpu::Succeeded(object.GetDeviceCaps(index, gpu::DeviceType::Hardware, adapter.caps))) {
    ShowRuntimeError("Failed to get device caps");
    return;
  }
  if (!gpu::Succeeded(object.GetAdapterIdentifier(index, adapter.identifier))) {
    ShowRuntimeError("Failed to get adapter identifier");
    return;
  }
  adapter.name = adapter.identifier.description.substr(0, AdapterNameLimit);
  ReadModes(object, index, adapter.modes);
}

}  // namespace

void FindHardwareInfo() {
  DisplayState& s = State();
  if (!s.direct3D) {
    ShowRuntimeError("Invalid D3D device for FindHardWareInfo");
    return;
  }
  s.adapters.assign(s.direct3D->GetAdapterCount(), AdapterInfo{});
  for (std::uint32_t i = 0; i < s.adapters.size(); ++i) ReadAdapter(*s.direct3D, i, s.adapters[i]);
}

}  // namespace vanta::display
