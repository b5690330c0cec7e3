// The display module: owns the device object and the one device every drawing module shares.
// It describes the adapters and their modes, checks a requested mode, creates the device and
// fetches the screen surfaces into CoreData, runs the frame steps, recovers from a lost device
// (ResetDisplay with every module's RefreshD3D), and keeps and applies the window layout.
//
// This file holds the module's state, its entries for the core and the accessors other modules
// use. Set-up is in setup.cpp and device_creation.cpp, frames in scene.cpp, resets in reset.cpp.
#include "engine/display/module.h"

#include "engine/core/errors.h"
#include "engine/display/adapters.h"
#include "engine/display/device_creation.h"
#include "engine/display/display_state.h"
#include "engine/display/gamma.h"
#include "engine/display/services.h"
#include "engine/display/window_layout.h"
#include "platform/win/screen_saver.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace display {

namespace {

DisplayState state;

void ReleaseEverything() {
  ReleaseDevice();
  if (state.direct3D) gpu::DestroyObject(state.direct3D);
  state = DisplayState{};
}

int Construct() {
  ReleaseEverything();
  state.direct3D = gpu::CreateObject();
  if (!state.direct3D) {
    ShowRuntimeError("Unable to create Direct3D interface");
    return 0;
  }
  state.deviceWindow = win::GetFocus();
  ResetGamma();
  FindHardwareInfo();
  if (!state.adapters.empty()) state.cardName = state.adapters[0].name;
  ResetLayout(state.modeWidth, state.modeHeight);
  state.direct3D->GetAdapterDisplayMode(0, state.desktopMode);
  win::ScreenSaverOff();
  return 1;
}

void Destruct() {
  ReleaseEverything();
  win::ScreenSaverOn();
}

// Phase 0, before the device exists: the main window and the external-window settings.
// Phase 1, after start-up: a cleared screen and the screen surfaces.
void PassCoreData(CoreData* data, int phase) {
  if (phase == 0) {
    Layout().mainWindow = static_cast<win::Window>(data->WindowHandle);
    ReadExternalWindowSettings();
  } else {
    ClearDisplay(0, 0, 0);
    AcquireSurfaces();
  }
}

}  // namespace

DisplayState& State() { return state; }
gpu::Object* GetDirect3D() { return state.direct3D; }
gpu::Device* GetDevice() { return state.device; }

void Wire(core::ModuleTable& table) {
  core::DisplayEntries& e = table.display;
  e.Constructor = Construct;
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.OverrideWindow = OverrideHWND;
  e.Setup = [](int width, int height, int depth, int windowed, int vertexMode, int lockable) {
    vanta::Setup(width, height, depth, windowed, vertexMode, lockable);
  };
  e.BeginScene = BeginScene;
  e.EndScene = EndScene;
  e.Present = PresentScreen;
  e.RestoreWindowedOnExit = RestoreWindowedOnExit;
  e.ClearScreen = ClearScreen;
}

}  // namespace display

}  // namespace vanta
