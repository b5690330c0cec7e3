// Choosing the game controller: force-feedback controllers first, then any controller, the first
// whose product name matches the stored name (any name when it is empty) at the stored index
// among the matching ones; and the controller commands.
#include <algorithm>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {
namespace input {
namespace {

constexpr int kNoControllerMatched = 4001;
constexpr std::int32_t kAxisLimit = 1000;

// Opens and prepares a controller; null when a step fails (the device is then released).
dinput::Device* OpenController(const dinput::Controller& controller) {
  InputState& s = State();
  dinput::Device* device = dinput::CreateJoystick(s.object, controller);
  if (!device) return nullptr;
  const auto window = static_cast<win::Window>(s.core ? s.core->WindowHandle : nullptr);
  if (!dinput::Succeeded(dinput::SetCooperativeLevel(
          device, window, dinput::DISCL_EXCLUSIVE | dinput::DISCL_BACKGROUND)) ||
      !dinput::Succeeded(dinput::SetDataFormat(device, dinput::DataFormat::Joystick2))) {
    dinput::ReleaseDevice(device);
    return nullptr;
  }
  for (const int axis : {dinput::DIJOFS_X, dinput::DIJOFS_Y, dinput::DIJOFS_Z})
    dinput::SetAxisRange(device, axis, -kAxisLimit, kAxisLimit);
  dinput::SetAutoCenter(device, false);
  return device;
}

bool SelectFrom(const std::vector<dinput::Controller>& controllers) {
  InputState& s = State();
  std::int32_t count = 0;
  for (const dinput::Controller& controller : controllers) {
    if (!s.selectedName.empty() && controller.productName != s.selectedName) continue;
    if (count++ != s.selectedIndex) continue;
    dinput::Device* device = OpenController(controller);
    if (!device) continue;
    ReleaseJoystick();
    s.joystick = device;
    dinput::Acquire(device);
    s.selectedName = controller.productName;
    return true;
  }
  return false;
}

}  // namespace

bool SelectJoystick() {
  InputState& s = State();
  ReleaseJoystick();
  if (!s.object) return false;
  if (SelectFrom(dinput::EnumerateControllers(s.object, true))) {
    s.forceFeedback = true;
  } else if (!SelectFrom(dinput::EnumerateControllers(s.object, false))) {
    return false;
  }
  s.currentName = s.selectedName;
  return true;
}

}  // namespace input

void SetControlDevice(const char* name) {
  input::InputState& s = input::State();
  s.selectedName = name ? name : "";
  s.selectedIndex = 0;
  if (!input::SelectJoystick()) RaiseError(input::kNoControllerMatched);
}

char* ControlDeviceName(char* previous) {
  return input::NewString(previous, input::State().currentName);
}

void ListControlDevices() {
  CoreData* core = input::State().core;
  if (!core) return;
  core->ResultListCount = 0;
  core->ResultListHasValues = 1;
  core->ResultListHasTexts = 1;
  const std::vector<dinput::Controller> all =
      dinput::EnumerateControllers(input::State().object, false);
  std::size_t longest = 0;
  for (const dinput::Controller& c : all) longest = std::max(longest, c.productName.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    PrepareResultListEntry(static_cast<int>(i), static_cast<int>(longest));
  if (!all.empty() && !core->ResultListEntries) {
    core->ResultListValid = 0;
    return;
  }
  const std::vector<dinput::Controller> withForce =
      dinput::EnumerateControllers(input::State().object, true);
  for (std::size_t i = 0; i < all.size(); ++i) {
    ResultListEntry& entry = core->ResultListEntries[i];
    const std::string& name = all[i].productName;
    if (entry.text && static_cast<std::size_t>(entry.textRoom) >= name.size())
      std::memcpy(entry.text, name.c_str(), name.size() + 1);
    std::fill(std::begin(entry.values), std::end(entry.values), 0);
    for (const dinput::Controller& f : withForce)
      if (f.productName == all[i].productName) entry.values[0] = 1;
  }
  core->ResultListCount = static_cast<std::int32_t>(all.size());
  core->ResultListValid = 1;
}

}  // namespace vanta
