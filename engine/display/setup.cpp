// Setup and the display-mode commands: check the requested mode against adapter 0's list,
// create the device for it, fit the window and begin a scene.
//
// A request is checked in full before anything changes, so a refused mode leaves the running
// display and every module's device resources as they were. Once a device exists, a new mode
// releases every module's device resources first and has them recreated afterwards, as a reset
// does; without that, modules would keep resources of a deleted device.
#include <optional>

#include "engine/display/device_creation.h"
#include "engine/display/display_state.h"
#include "engine/display/services.h"
#include "engine/display/window_layout.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace {

using display::DisplayState;
using display::State;

struct ModeRequest {
  int width = 0, height = 0, depth = 0;  // the listed mode that serves the request
  int extraWidth = 0, extraHeight = 0;
  int windowed = 1;
  std::uint32_t vertexProcessing = 0;
  bool lockable = false;
};

std::nullopt_t Refuse(const char* message, int number) {
  ShowRuntimeError(message);
  RaiseError(number);
  return std::nullopt;
}

// The mode of adapter 0 with exactly this size and depth, else the first listed one larger in
// both directions; false when there is none.
bool FindMode(int width, int height, int depth, ModeRequest& request) {
  const DisplayState& s = State();
  if (s.adapters.empty()) return false;
  const std::vector<gpu::DisplayMode>& modes = s.adapters[0].modes;
  const auto fits = [depth](const gpu::DisplayMode& m) {
    return gpu::FormatBits(m.format) == depth;
  };
  for (const gpu::DisplayMode& m : modes) {
    if (fits(m) && static_cast<int>(m.width) == width && static_cast<int>(m.height) == height) {
      request.width = width;
      request.height = height;
      return true;
    }
  }
  for (const gpu::DisplayMode& m : modes) {
    const int w = static_cast<int>(m.width), h = static_cast<int>(m.height);
    if (fits(m) && w > width && h > height) {
      request.width = w;
      request.height = h;
      request.extraWidth = w - width;
      request.extraHeight = h - height;
      return true;
    }
  }
  return false;
}

std::optional<ModeRequest> CheckRequest(int width, int height, int depth, int windowed,
                                        int vertexMode, int lockable) {
  ModeRequest request;
  if (width < 1 || height < 1) return Refuse("Invalid display resolution", 1501);
  if (depth == 0) depth = gpu::FormatBits(State().desktopMode.format);
  if (depth == 24) return Refuse("Invalid bit depth specified", 1514);
  if (depth != 16 && depth != 32) return Refuse("Invalid bit depth specified", 1502);
  if (windowed < 0 || windowed > 1) return Refuse("Invalid display mode specified", 1503);
  if (!FindMode(width, height, depth, request))
    return Refuse("Display mode not supported", depth == 16 ? 1505 : 1507);
  switch (vertexMode) {
    case 0:
      request.vertexProcessing = gpu::behaviour::HardwareVertexProcessing;
      break;
    case 1:
    case 2:
      request.vertexProcessing = gpu::behaviour::SoftwareVertexProcessing;
      break;
    case 32:
    case 64:
      request.vertexProcessing = static_cast<std::uint32_t>(vertexMode);
      break;
    default:
      return Refuse("Unknown vertex processing mode", 1508);
  }
  if (lockable < 0 || lockable >= 2) return Refuse("Invalid lockable flag", 1509);
  request.depth = depth;
  request.windowed = windowed;
  request.lockable = lockable != 0;
  return request;
}

// Creates the device for an accepted request, fits the window and begins a scene.
bool ApplyMode(const ModeRequest& request, int requestedWidth, int requestedHeight) {
  DisplayState& s = State();
  s.presentParams.reset();
  s.modeWidth = request.width;
  s.modeHeight = request.height;
  s.modeDepth = request.depth;
  s.extraWidth = request.extraWidth;
  s.extraHeight = request.extraHeight;
  s.windowed = request.windowed;
  s.behaviourFlags = request.vertexProcessing | gpu::behaviour::Multithreaded;
  s.lockable = request.lockable;
  if (!display::CreateDisplayDevice()) {
    ShowRuntimeError("Unable to setup 3D device");
    return false;
  }
  display::FitWindowAfterSetup(requestedWidth, requestedHeight);
  BeginScene();
  // An editor hosting the window re-embeds it after every later set-up. Only a hosted window is
  // told: unhosted, the message would replace the program's caption.
  win::Window mainWindow = display::Layout().mainWindow;
  if (s.setupDone && mainWindow && GetCoreData()->ParentWindow != 0)
    win::SendMessage(mainWindow, win::WM_SETTEXT, 0, reinterpret_cast<win::LParam>("EMBEDME"));
  s.setupDone = true;
  return true;
}

}  // namespace

int Setup(int width, int height, int depth, int windowed, int vertexMode, int lockable) {
  const std::optional<ModeRequest> request =
      CheckRequest(width, height, depth, windowed, vertexMode, lockable);
  if (!request) return 0;
  CoreData& d = *GetCoreData();
  const bool running = State().device != nullptr;
  if (running) display::PropagateRefresh(0);
  d.WindowWidth = d.ScreenWidth = width;
  d.WindowHeight = d.ScreenHeight = height;
  if (!ApplyMode(*request, width, height)) return 0;
  d.ScreenDepth = request->depth;
  if (running) {
    display::PropagateRefresh(1);
    if (d.ParentWindow == 0) ClearDisplay(0, 0, 0);
  }
  return 1;
}

int SetDisplayMode(int width, int height, int depth) {
  return Setup(width, height, depth, 0, 64, 0);
}
int SetDisplayModeWindowed(int width, int height, int depth, int windowed) {
  return Setup(width, height, depth, windowed, 64, 0);
}
int SetDisplayModeVertex(int width, int height, int depth, int windowed, int vertexMode) {
  return Setup(width, height, depth, windowed, vertexMode, 0);
}
int SetDisplayMode16(int width, int height) { return Setup(width, height, 16, 0, 64, 0); }

int SetDisplayDebug() {
  ShowRuntimeError("SetDisplayDebug mode disabled");
  return 1;
}

}  // namespace vanta
