// Wiring, construction order, extension libraries and shut-down.
#include <dlfcn.h>

#include "engine/core/main_window.h"
#include "engine/core/module_table.h"
#include "tests/core/engine_fixture.h"

namespace vanta::test {
namespace {

// rfind with position 0 is a prefix test, so every line beginning "scene" is dropped and only
// construction and wiring lines are compared.
std::vector<std::string> ConstructionLines() {
  std::vector<std::string> lines;
  for (const std::string& line : CallLog())
    if (line.rfind("scene", 0) != 0) lines.push_back(line);
  return lines;
}

// Adds three lines per module in the order most modules get them: constructor, then error handler,
// then core record.
std::vector<std::string> Constructed(std::initializer_list<const char*> names) {
  std::vector<std::string> lines;
  for (const char* name : names) {
    lines.push_back(std::string("construct ") + name);
    lines.push_back(std::string("errors ") + name);
    lines.push_back(std::string("core ") + name);
  }
  return lines;
}

TEST_F(EngineTest, OpenEngineConstructsTheDisplayThenEveryModuleInOrder) {
  Open();
  // The display is handed the core record twice, with 0 before its override and setup and with 1
  // after them; the setup line records the 640 × 480 size, depth 0 and windowed 1.
  std::vector<std::string> expected = {"construct Display", "core Display 0", "errors Display",
                                       "override Display", "setup 640x480 depth 0 windowed 1",
                                       "core Display 1"};
  for (const auto& line : Constructed({"Basic2D", "Text", "Image"})) expected.push_back(line);
  // Sprites take the core record before the error handler.
  expected.insert(expected.end(), {"construct Sprites", "core Sprites", "errors Sprites"});
  for (const auto& line :
       Constructed({"Input", "System", "Sound", "Music", "File", "Ftp", "Memory", "Video",
                    "Bitmap", "Multiplayer", "Camera", "Light", "Matrix", "Basic3D", "World",
                    "Vectors", "Particles"}))
    expected.push_back(line);
  // The vectors must match exactly, so any reordered, missing or extra call fails the test.
  EXPECT_EQ(ConstructionLines(), expected);

  const CoreData& d = *GetCoreData();
  EXPECT_EQ(d.ModuleConstructed[static_cast<int>(ModuleId::Particles)], 1);
  // Particles, the last built-in module, is constructed, while ExtensionA is not.
  EXPECT_EQ(d.ModuleConstructed[static_cast<int>(ModuleId::ExtensionA)], 0);
  EXPECT_NE(d.MemoryService, nullptr);
  EXPECT_NE(d.MediaPathService, nullptr);
  EXPECT_EQ(d.PumpService, &PumpMessages);
  // slot is the fixture's error slot, whose address the engine records as given.
  EXPECT_EQ(d.ErrorSlotAddress, &slot);
}

TEST_F(EngineTest, NullEntriesAreSkipped) {
  // Each null entry skips just its own call: Sound still gets its error handler without its
  // constructor, Text is constructed without the core record, an emptied Camera gets no calls, and
  // modules after them still run.
  OpenWith(1, [] {
    InstallRecordingModules();
    core::Modules()[ModuleId::Sound].Constructor1 = nullptr;
    core::Modules()[ModuleId::Text].PassCoreData = nullptr;
    core::Modules()[ModuleId::Camera] = core::ModuleEntries{};
  });
  const auto lines = ConstructionLines();
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_FALSE(has("construct Sound"));
  EXPECT_TRUE(has("errors Sound"));
  EXPECT_FALSE(has("core Text"));
  EXPECT_FALSE(has("errors Camera"));
  EXPECT_TRUE(has("core Particles"));
}

TEST_F(EngineTest, WithoutAnyModulesTheEngineOpensAndRunsWithoutADisplay) {
  // An empty module table still opens: no display runs, frames stay enabled, and the window shows
  // in mode 1.
  OpenWith(1, [] { core::Modules() = core::ModuleTable{}; });
  EXPECT_FALSE(core::State().displayRunning);
  EXPECT_TRUE(core::State().framesEnabled);
  EXPECT_EQ(GetCoreData()->WindowMode, 1);
  EXPECT_TRUE(win::IsWindowVisible(core::MainWindow()));
  EXPECT_EQ(win::GetWindowText(core::MainWindow()), "");
}

TEST_F(EngineTest, OpeningBeforeWiringFailsAndSaysWhy) {
  // OpenEngine returns 1, writes a reason containing "before WireModules" to stderr, leaves the
  // engine closed and creates no window.
  core::State().wired = false;  // as in a program that never called WireModules
  testing::internal::CaptureStderr();
  EXPECT_EQ(OpenEngine(1, 640, 480, 32, nullptr, ""), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("before WireModules"), std::string::npos);
  EXPECT_FALSE(core::State().engineOpen);
  EXPECT_EQ(core::MainWindow(), nullptr);
}

TEST_F(EngineTest, AFailedDisplayStopsBeforeTheOtherModules) {
  WireModules();
  InstallRecordingModules();
  // A display constructor returning 0 fails the open with 1; the empty log shows no later module
  // entry was called.
  core::Modules().display.Constructor = [] { return 0; };
  SetErrorSlot(&slot);
  CallLog().clear();
  EXPECT_EQ(OpenEngine(1, 640, 480, 32, nullptr, ""), 1);
  EXPECT_TRUE(CallLog().empty());
  EXPECT_NE(core::MainWindow(), nullptr);  // the window stays
}

TEST_F(EngineTest, AnErrorLeftInTheSlotStopsOpening) {
  WireModules();
  InstallRecordingModules();
  SetErrorSlot(&slot);
  // The leftover error is checked after the display is built, so Display is constructed once but
  // Basic2D is not.
  RaiseError(7801);  // raised earlier and never cleared
  EXPECT_EQ(OpenEngine(1, 640, 480, 32, nullptr, ""), 1);
  EXPECT_TRUE(LogLines("construct Basic2D").empty());
  EXPECT_EQ(LogLines("construct Display").size(), 1u);
}

TEST_F(EngineTest, CloseEngineDestroysModulesInOrderAndForgetsTheWindow) {
  Open();
  CallLog().clear();
  EXPECT_EQ(CloseEngine(), 0);
  // Destruction follows this fixed list, not the reverse of construction: for example Vectors goes
  // before Particles, and Sound before Music; Display goes last.
  const std::vector<std::string> expected = {
      "destroy Vectors", "destroy Camera",   "destroy Light",       "destroy Matrix",
      "destroy Basic3D", "destroy World",    "destroy Particles",   "destroy Multiplayer",
      "destroy Bitmap",  "destroy Video",    "destroy Memory",      "destroy Ftp",
      "destroy File",    "destroy System",   "destroy Input",       "destroy Sound",
      "destroy Music",   "destroy Sprites",  "destroy Image",       "destroy Text",
      "destroy Basic2D", "destroy Display"};
  EXPECT_EQ(LogLines("destroy"), expected);
  EXPECT_EQ(GetCoreData()->WindowHandle, nullptr);
  EXPECT_FALSE(core::State().displayRunning);

  // Everything can be constructed again.
  CallLog().clear();
  // After closing, the modules can be constructed again, and Text is constructed exactly once.
  ConstructModules();
  EXPECT_EQ(LogLines("construct Text").size(), 1u);
}

TEST_F(EngineTest, WindowModesSizeTheWindow) {
  struct Case {
    int mode;
    bool visible;
    bool desktopSized;
  };
  // Mode 0 opens a hidden window at the requested 640-pixel width, and mode 3 opens a visible one
  // as wide as the desktop.
  for (const Case c : {Case{0, false, false}, Case{3, true, true}}) {
    SCOPED_TRACE(c.mode);
    WireModules();
    // Each pass starts with no window handle recorded before it opens.
    GetCoreData()->WindowHandle = nullptr;
    SetErrorSlot(&slot);
    ASSERT_EQ(OpenEngine(c.mode, 640, 480, 32, nullptr, nullptr), 0);
    win::Window window = core::MainWindow();
    EXPECT_EQ(win::IsWindowVisible(window), c.visible);
    const win::Rect client = win::GetClientRect(window);
    EXPECT_EQ(client.right, c.desktopSized ? win::DesktopWidth() : 640);
    // A null title gives this default caption.
    EXPECT_EQ(win::GetWindowText(window), "Vanta Application");
    EXPECT_EQ(GetCoreData()->WindowWidth, 640);  // the requested size still scales the mouse
    CloseEngine();
  }
}

TEST_F(EngineTest, ExtensionEntriesAreFoundByTheirExportedNames) {
  // RTLD_NOW resolves every symbol at load, so a broken library fails here; RTLD_LOCAL keeps its
  // symbols out of the global namespace.
  void* library = dlopen(VANTA_TEST_EXTENSION, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // This layout has to match the record that the library's ExtensionRecord returns, because the
  // test reads its fields directly.
  struct Calls {
    int constructed;
    void* handles[3];
    int updates;
    std::int32_t* errorSlot;
    void* coreData;
  };
  auto* calls = reinterpret_cast<Calls* (*)()>(dlsym(library, "ExtensionRecord"))();

  // The library and object handle are set before opening, so the engine finds the extension's
  // entries with this library; the value 0x33 only marks slot 2 so it can be recognised where the
  // extension records it.
  GetCoreData()->Libraries.ExtensionD = library;
  GetCoreData()->Libraries.Objects[2] = reinterpret_cast<void*>(0x33);
  OpenWith(1, [] {
    InstallRecordingModules();
    // One camera, so the camera pass runs the extension's update.
    core::Modules().frame.CameraPassStart = [](int) {};
    core::Modules().frame.CurrentCamera = [] { return 0; };
    core::Modules().frame.CameraPassEnd = [](int) { return 1; };
  });
  const core::ModuleEntries& entries = core::Modules()[ModuleId::ExtensionD];
  EXPECT_NE(entries.Constructor3, nullptr);
  // Only exported names fill entries: a name the library lacks stays null, and closing then skips
  // it.
  EXPECT_EQ(entries.Destructor, nullptr);  // not exported
  EXPECT_EQ(calls->constructed, 1);
  EXPECT_EQ(calls->handles[2], reinterpret_cast<void*>(0x33));
  EXPECT_EQ(calls->errorSlot, &slot);
  EXPECT_EQ(calls->coreData, GetCoreData());
  const int updates = calls->updates;
  SyncFrame();
  // With one camera in the pass, SyncFrame calls the extension's update at least once.
  EXPECT_GT(calls->updates, updates);
  CloseEngine();  // the missing destructor is skipped
}

}  // namespace
}  // namespace vanta::test
