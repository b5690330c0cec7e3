// CloseEngine: destroy every module in a fixed order, then release the window's resources.
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/core/core_state.h"
#include "engine/core/main_window.h"
#include "engine/core/memory_service.h"
#include "engine/core/module_table.h"

namespace vanta {

namespace {

void FreeResultList() {
  CoreData& d = core::Data();
  if (d.ResultListEntries) {
    for (std::int32_t i = 0; i < d.ResultListCapacity; ++i) {
      core::Free(d.ResultListEntries[i].text);
      d.ResultListEntries[i].textRoom = 0;
    }
    core::Free(d.ResultListEntries);
  }
  d.ResultListCapacity = d.ResultListCount = 0;
  d.ResultListValid = 0;
}

void Destroy(ModuleId id) {
  if (auto destructor = core::Modules()[id].Destructor) destructor();
}

void CloseIfOpen() {
  if (core::State().engineOpen) CloseEngine();
}

}  // namespace

// A program may return from main, or call exit, with sounds playing, music streaming and
// devices open. Handlers registered with atexit run before the destructors of every static
// object built earlier, and the libraries' own clean-up runs after all of them, so the modules'
// destructors still find their state and the libraries they stop. (For the same reason the
// engine keeps its run-long objects in statics built on first use and never destroyed.)
void core::CloseEngineAtExit() {
  [[maybe_unused]] static const bool registered = std::atexit(CloseIfOpen) == 0;
}

int CloseEngine() {
  CoreData& d = core::Data();
  core::CoreState& state = core::State();
  const core::DisplayEntries& display = core::Modules().display;
  state.engineOpen = false;

  FreeResultList();
  for (ModuleId id : {ModuleId::Vectors, ModuleId::Camera, ModuleId::Light, ModuleId::Matrix,
                      ModuleId::Basic3D, ModuleId::World, ModuleId::Particles,
                      ModuleId::Multiplayer, ModuleId::Bitmap, ModuleId::Video, ModuleId::Memory,
                      ModuleId::Ftp, ModuleId::File, ModuleId::System, ModuleId::Input,
                      ModuleId::Sound, ModuleId::Music})
    Destroy(id);
  if (state.displayRunning) {
    for (ModuleId id : {ModuleId::Sprites, ModuleId::Image, ModuleId::Text, ModuleId::Basic2D})
      Destroy(id);
  }

  core::RestoreSysColours();
  if (state.displayRunning && display.RestoreWindowedOnExit) display.RestoreWindowedOnExit();
  if (state.displayRunning && display.Destructor) display.Destructor();
  state.framesEnabled = false;
  state.displayRunning = false;

  core::ReleasePlainConsole();
  core::Free(d.EntryBuffer);
  state.window.entryLength = state.window.entryCapacity = 0;
  core::Free(d.ViewRects);
  d.ViewRectCount = 0;

  if (win::Window window = core::MainWindow()) {
    win::MinimizeWindow(window);
    d.WindowHandle = nullptr;
  }
  core::DestroyStartupCursors();
  for (std::uint8_t& constructed : d.ModuleConstructed) constructed = 0;
  return 0;
}

}  // namespace vanta
