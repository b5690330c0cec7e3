// OpenEngine and ConstructModules: the window, the display, then every module in a fixed order.
#include "engine/core/console.h"
#include "engine/core/core_state.h"
#include "engine/core/errors.h"
#include "engine/core/main_window.h"
#include "engine/core/media_path.h"
#include "engine/core/memory_service.h"
#include "engine/core/module_table.h"

namespace vanta {

namespace {

// How long OpenEngine keeps producing frames and pumping messages after start-up before it
// returns.
constexpr std::uint32_t StartFramesMilliseconds = 100;

void MarkConstructed(ModuleId id) { core::Data().ModuleConstructed[static_cast<int>(id)] = 1; }
bool IsConstructed(ModuleId id) { return core::Data().ModuleConstructed[static_cast<int>(id)]; }

// Constructor, then SetErrorHandler, then PassCoreData, each only when present.
void ConstructModule(ModuleId id, core::Handle a = nullptr, core::Handle b = nullptr,
                     core::Handle c = nullptr, core::Handle d = nullptr) {
  const core::ModuleEntries& entries = core::Modules()[id];
  // The flag is set before the constructor runs, whether or not the row has any entries, so
  // IsConstructed reports every module this pass has reached.
  MarkConstructed(id);
  core::Construct(entries, a, b, c, d);
  // The error slot goes to the module before the core record; the sprites below take them the
  // other way round.
  if (entries.SetErrorHandler) entries.SetErrorHandler(core::State().errorSlot);
  if (entries.PassCoreData) entries.PassCoreData(&core::Data());
}

void ConstructTwoDGroup() {
  core::ModuleTable& table = core::Modules();
  CoreData& d = core::Data();
  const CoreData::ModuleLibraries& lib = d.Libraries;

  // Phase 1 hands the display the core record again now that the device exists, before the 2D
  // modules that build on it are constructed.
  if (table.display.PassCoreData) table.display.PassCoreData(&d, 1);
  ConstructModule(ModuleId::Basic2D, lib.Display);
  // Text may already be constructed by this point, so it is skipped then rather than constructed
  // twice.
  if (!IsConstructed(ModuleId::Text)) ConstructModule(ModuleId::Text, lib.Display);
  ConstructModule(ModuleId::Image, lib.Display);

  // Sprites take the core record before the error handler.
  const core::ModuleEntries& sprites = table[ModuleId::Sprites];
  MarkConstructed(ModuleId::Sprites);
  // Sprites receive the display and image libraries as their two handles.
  core::Construct(sprites, lib.Display, lib.Image);
  if (sprites.PassCoreData) sprites.PassCoreData(&d);
  if (sprites.SetErrorHandler) sprites.SetErrorHandler(core::State().errorSlot);
}

void ConstructSecondGroup() {
  CoreData& d = core::Data();
  const CoreData::ModuleLibraries& lib = d.Libraries;
  void* instance = d.Instance;
  void* window = d.WindowHandle;

  ConstructModule(ModuleId::Input, instance);
  ConstructModule(ModuleId::System);
  ConstructModule(ModuleId::Sound, window);
  ConstructModule(ModuleId::Music, window);
  ConstructModule(ModuleId::File);
  ConstructModule(ModuleId::Ftp, instance);
  ConstructModule(ModuleId::Memory, instance);
  ConstructModule(ModuleId::Video, instance);
  ConstructModule(ModuleId::Bitmap, instance);
  ConstructModule(ModuleId::Multiplayer);
  ConstructModule(ModuleId::Camera, lib.Display, lib.Image);
  ConstructModule(ModuleId::Light, lib.Display);
  ConstructModule(ModuleId::Matrix, lib.Display, lib.Image);
  // Each ConstructModule passes its handles to whichever constructor the row has, first handles
  // first; a one-handle constructor given these four gets only the display library.
  ConstructModule(ModuleId::Basic3D, lib.Display, lib.Image, lib.Objects[0], lib.Objects[1]);
  ConstructModule(ModuleId::World, lib.Display, lib.Image, lib.Objects[0], lib.Objects[1]);
  // These extensions construct themselves when they are loaded; only their flags are set.
  if (lib.ExtensionA) MarkConstructed(ModuleId::ExtensionA);
  if (lib.ExtensionB) MarkConstructed(ModuleId::ExtensionB);
  if (lib.ExtensionC) MarkConstructed(ModuleId::ExtensionC);
  ConstructModule(ModuleId::Vectors, lib.Display);
  ConstructModule(ModuleId::Particles, lib.Display, lib.Image);
  // ExtensionD and the world compiler are built only when their library is loaded and they are not
  // yet flagged, so running this group again skips them.
  if (lib.ExtensionD && !IsConstructed(ModuleId::ExtensionD))
    ConstructModule(ModuleId::ExtensionD, lib.Display, lib.Image, lib.Objects[2]);
  if (lib.WorldCompiler && !IsConstructed(ModuleId::WorldCompiler)) {
    // The world compiler has its own entry row, so it is driven by hand in the same constructor,
    // error handler, core record order as ConstructModule.
    const core::WorldCompilerEntries& csg = core::Modules().worldCompiler;
    MarkConstructed(ModuleId::WorldCompiler);
    if (csg.Constructor) csg.Constructor(lib.Display);
    if (csg.SetErrorHandler) csg.SetErrorHandler(core::State().errorSlot);
    if (csg.PassCoreData) csg.PassCoreData(&d);
  }
}

// The service pointers go into the core record before ConstructModules, so every module that
// receives the record through PassCoreData already finds them set.
void StoreServices() {
  CoreData& d = core::Data();
  d.MemoryService = core::MemoryService;
  d.PumpService = PumpMessages;
  d.PrintService = core::PrintToConsole;
  d.MediaPathService = core::ResolveMediaPath;
  d.UnscrambleService = core::UnscrambleMediaFile;
  d.ScrambleService = core::ScrambleMediaFile;
  d.CursorService = SetCursorByNumber;
}

// Display steps of OpenEngine; false when the display failed to start. Without a display module
// the engine runs without one.
bool StartDisplay(int mode) {
  core::DisplayEntries& display = core::Modules().display;
  CoreData& d = core::Data();
  // No display module means no display to start, which counts as success; only a constructor
  // returning something other than 1 fails.
  if (!display.Constructor) return true;
  if (display.Constructor() != 1) return false;
  if (display.PassCoreData) display.PassCoreData(&d, 0);
  if (display.SetErrorHandler) display.SetErrorHandler(core::State().errorSlot);
  // Set only once the constructor succeeded; the frames, screen clears and font choice later in
  // OpenEngine depend on it.
  core::State().displayRunning = true;
  if (display.OverrideWindow) display.OverrideWindow(d.WindowHandle);
  d.WindowMode = mode;
  if (display.Setup)
    display.Setup(d.WindowWidth, d.WindowHeight, mode == 3 ? d.ScreenDepth : 0, mode == 3 ? 0 : 1,
                  0, 1);
  return true;
}

void ShowMainWindow() {
  CoreData& d = core::Data();
  const core::DisplayEntries& display = core::Modules().display;
  const bool displayRunning = core::State().displayRunning;
  win::Window window = core::MainWindow();
  // A non-zero ParentWindow means a host editor announced itself through the caption, so the
  // window is placed at the origin at 640 by 480 instead of being shown on its own.
  if (d.ParentWindow != 0) {
    if (displayRunning && display.ClearScreen) display.ClearScreen(0xFFFFFFFFu);
    win::SetWindowPosition(window, 0, 0, 640, 480, true);
  } else {
    if (displayRunning && display.ClearScreen) display.ClearScreen(0xFF000000u);
    win::InvalidateRect(window, true);
    win::UpdateWindow(window);
    win::ShowWindow(window, true);
  }
}

}  // namespace

int OpenEngine(int mode, int width, int height, int depth, void* instance, const char* title) {
  // Without the module table the window would open and every command would do nothing.
  if (!core::State().wired) {
    win::MessageBox("OpenEngine was called before WireModules: no module is connected.",
                    "Runtime Error", win::MessageIcon::Error);
    return 1;
  }
  CoreData& d = core::Data();
  core::WindowState& w = core::State().window;
  core::CloseEngineAtExit();
  core::State().engineOpen = true;
  // A new session: nothing of an earlier one's quit or keys carries over.
  w.quitRequested = 0;
  w.quitSeen = false;
  w.keyDown = 0;
  w.keyPresses = w.buttonPresses = 0;
  w.typedChar = w.lastChar = 0;
  win::Initialize();
  w.desktopWidth = win::DesktopWidth();
  w.desktopHeight = win::DesktopHeight();
  d.WindowWidth = d.ScreenWidth = width;
  d.WindowHeight = d.ScreenHeight = height;
  d.ScreenDepth = depth;
  d.WindowX = d.WindowY = 0;
  // Mode 0 opens the window without showing it.
  const bool show = mode != 0;

  int windowWidth = width, windowHeight = height;
  // Only without a display library does the window take the work area (mode 2) or the whole
  // desktop (mode 3 and above); with one it keeps the requested size.
  if (!d.Libraries.Display) {
    if (mode == 2) {
      const win::Rect area = win::WorkArea();
      windowWidth = area.right - area.left;
      windowHeight = area.bottom - area.top;
    } else if (mode >= 3) {
      windowWidth = w.desktopWidth;
      windowHeight = w.desktopHeight;
    }
  }
  core::CreateMainWindow(mode, windowWidth, windowHeight, instance, title);

  // A failed display stops OpenEngine here, before any service is stored or any module
  // constructed.
  if (!StartDisplay(mode)) return 1;
  // Set again because StartDisplay returns before setting it when there is no display module.
  d.WindowMode = mode;
  core::SaveSysColours();
  const std::int32_t* slot = core::State().errorSlot;
  // A non-zero error raised while starting the display also stops OpenEngine with 1 before the
  // modules are built.
  if (slot && static_cast<std::uint32_t>(*slot) > 0) return 1;

  StoreServices();
  ConstructModules();
  if (show) ShowMainWindow();

  core::State().framesEnabled = true;
  if (core::State().displayRunning && core::Modules().frame.SetTextFont)
    core::Modules().frame.SetTextFont("Fixedsys", 0);

  const std::uint32_t start = win::TimeGetTime();
  // The elapsed time is compared in unsigned arithmetic, so a clock wrap during these 100
  // milliseconds still ends the loop on time.
  while (win::TimeGetTime() - start < StartFramesMilliseconds) {
    if (core::State().displayRunning) SyncFrame();
    ProcessMessages();
  }
  return 0;
}

void ConstructModules() {
  ConstructTwoDGroup();
  ConstructSecondGroup();
}

}  // namespace vanta
