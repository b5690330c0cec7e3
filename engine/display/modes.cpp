// Questions about adapters and display modes, and the result lists of display modes and
// graphics cards.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/memory_service.h"
#include "engine/display/display_state.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace {

using display::State;

const std::vector<gpu::DisplayMode>& Adapter0Modes() {
  static const auto& none = *new std::vector<gpu::DisplayMode>;
  const auto& adapters = State().adapters;
  return adapters.empty() ? none : adapters[0].modes;
}

bool InGroup(gpu::Format format, std::initializer_list<gpu::Format> group) {
  return std::find(group.begin(), group.end(), format) != group.end();
}

bool IsThirtyTwoBitGroup(gpu::Format format) {
  return InGroup(format, {gpu::format::R8G8B8, gpu::format::A8R8G8B8, gpu::format::X8R8G8B8});
}

void WriteEntryText(int index, const char* format, auto... values) {
  ResultListEntry& entry = GetCoreData()->ResultListEntries[index];
  if (entry.text)
    std::snprintf(entry.text, static_cast<std::size_t>(entry.textRoom) + 1, format, values...);
}

}  // namespace

int CheckDisplayMode(int width, int height, int depth) {
  for (const gpu::DisplayMode& m : Adapter0Modes()) {
    if (static_cast<int>(m.width) != width || static_cast<int>(m.height) != height) continue;
    if (depth == 16 &&
        InGroup(m.format, {gpu::format::R5G6B5, gpu::format::X1R5G5B5, gpu::format::A1R5G5B5}))
      return 1;
    if (depth == 32 && IsThirtyTwoBitGroup(m.format)) return 1;
  }
  return 0;
}

// The count goes with DisplayModeDescription: the entries of adapter 0's mode list.
int DisplayModeCount() { return static_cast<int>(Adapter0Modes().size()); }

void DisplayModeDescription(int index, char* buffer, std::size_t bufferSize) {
  const auto& modes = Adapter0Modes();
  if (!buffer || bufferSize == 0 || index < 0 || index >= static_cast<int>(modes.size())) return;
  const gpu::DisplayMode& m = modes[static_cast<std::size_t>(index)];
  std::snprintf(buffer, bufferSize, "%ld x %ld x %ld", static_cast<long>(m.width),
                static_cast<long>(m.height), IsThirtyTwoBitGroup(m.format) ? 32L : 16L);
}

int AdapterCount() {
  gpu::Object* object = State().direct3D;
  return object ? static_cast<int>(object->GetAdapterCount()) : 0;
}

char* CurrentCardName(char* previous) {
  core::Free(previous);
  const std::string& name = State().cardName;
  char* text = core::Allocate<char>(name.size() + 1);
  if (text) std::memcpy(text, name.c_str(), name.size() + 1);
  return text;
}

void ListDisplayModes() {
  CoreData& d = *GetCoreData();
  const auto& modes = Adapter0Modes();
  // Of modes with the same size and depth only the last is listed; 8-bit modes are not.
  std::vector<const gpu::DisplayMode*> listed;
  for (auto m = modes.begin(); m != modes.end(); ++m) {
    const bool later = std::any_of(m + 1, modes.end(), [&](const gpu::DisplayMode& o) {
      return display::SameSizeAndDepth(*m, o);
    });
    if (!later && gpu::FormatBits(m->format) > 15) listed.push_back(&*m);
  }
  d.ResultListHasValues = 1;
  d.ResultListHasTexts = 1;
  d.ResultListCount = static_cast<std::int32_t>(listed.size());
  for (int i = 0; i < d.ResultListCount; ++i) PrepareResultListEntry(i, 32);
  for (int i = 0; i < d.ResultListCount && d.ResultListEntries; ++i) {
    const gpu::DisplayMode& m = *listed[static_cast<std::size_t>(i)];
    const int width = static_cast<int>(m.width), height = static_cast<int>(m.height);
    const int depth = gpu::FormatBits(m.format);
    WriteEntryText(i, "%dx%dx%d", width, height, depth);
    std::int32_t* values = d.ResultListEntries[i].values;
    values[0] = width;
    values[1] = height;
    values[2] = depth;
  }
  d.ResultListValid = d.ResultListCount > 0;
}

void ListGraphicsCards() {
  CoreData& d = *GetCoreData();
  const auto& adapters = State().adapters;
  std::size_t longest = 0;
  for (const display::AdapterInfo& a : adapters) longest = std::max(longest, a.name.size());
  d.ResultListHasValues = 0;
  d.ResultListHasTexts = 1;
  d.ResultListCount = static_cast<std::int32_t>(adapters.size());
  for (int i = 0; i < d.ResultListCount; ++i) PrepareResultListEntry(i, static_cast<int>(longest));
  for (int i = 0; i < d.ResultListCount && d.ResultListEntries; ++i)
    WriteEntryText(i, "%s", adapters[static_cast<std::size_t>(i)].name.c_str());
  d.ResultListValid = d.ResultListCount > 0;
}

int HardwareDevice() {
  gpu::Device* device = State().device;
  gpu::Caps caps;
  return device && gpu::Succeeded(device->GetDeviceCaps(caps)) &&
         caps.deviceType == gpu::DeviceType::Hardware;
}

int GetScreenWidth() { return GetCoreData()->ScreenWidth; }
int GetScreenHeight() { return GetCoreData()->ScreenHeight; }
int GetScreenDepth() { return State().modeDepth; }
int IsWindowed() { return State().windowed == 1; }

int WindowWasActivated() {
  CoreData& d = *GetCoreData();
  const int activated = d.WindowActivated != 0;
  d.WindowActivated = 0;
  return activated;
}

}  // namespace vanta
