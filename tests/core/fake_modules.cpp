/*
 * Fills the engine's module table with recording entries, so a test can read from one shared log
 * which entries the core called and in what order. Each module row gets its functions from a
 * Recorder templated on its ModuleId, and the logged name comes from ModuleName. The display row
 * gets its own lambdas instead, including the scene steps of a frame. LogLines filters that log by
 * prefix. Nothing here clears the log, so a test clears CallLog before the steps it checks.
 */
#include "tests/core/fake_modules.h"

#include <string_view>

namespace vanta::test {

using core::Handle;

// As a function-local static the log exists from its first use, whatever order static initialisers
// run in, and every test in the process shares it.
std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

const char* ModuleName(ModuleId id) {
  // The array is indexed by the ModuleId's integer value, so its order must follow the enum and an
  // id must fall within these 27 names.
  static const char* const names[] = {
      "Display", "Basic2D",   "Text",   "Image",       "Sprites",    "Input",      "System",
      "Sound",   "Music",     "File",   "Ftp",         "Memory",     "Video",      "Bitmap",
      "Multiplayer", "Camera", "Light", "Matrix",      "Basic3D",    "World",      "ExtensionA",
      "ExtensionB", "ExtensionC", "Vectors", "Particles", "ExtensionD", "WorldCompiler"};
  return names[static_cast<int>(id)];
}

namespace {

void Log(const std::string& line) { CallLog().push_back(line); }

// Templating on the id gives each module its own static functions, usable as plain function
// pointers in the table. Every constructor arity logs the same line.
template <ModuleId id>
struct Recorder {
  static std::string Name() { return ModuleName(id); }
  static void Ctor0() { Log("construct " + Name()); }
  static void Ctor1(Handle) { Log("construct " + Name()); }
  static void Ctor2(Handle, Handle) { Log("construct " + Name()); }
  static void Ctor4(Handle, Handle, Handle, Handle) { Log("construct " + Name()); }
  static void Dtor() { Log("destroy " + Name()); }
  static void Errors(std::int32_t*) { Log("errors " + Name()); }
  static void Core(CoreData*) { Log("core " + Name()); }
};

template <ModuleId id>
void Install(int handles) {
  using R = Recorder<id>;
  core::ModuleEntries& e = core::Modules()[id];
  // Resetting the row first drops entries from an earlier install, so only the constructor of the
  // requested arity is set. For example, Install<ModuleId::Sprites>(2) leaves Constructor0,
  // Constructor1 and Constructor4 empty.
  e = core::ModuleEntries{};
  switch (handles) {
    case 0: e.Constructor0 = R::Ctor0; break;
    case 1: e.Constructor1 = R::Ctor1; break;
    case 2: e.Constructor2 = R::Ctor2; break;
    // Any count other than 0, 1 or 2, including the 4 used for Basic3D and World, selects the
    // four-handle constructor.
    default: e.Constructor4 = R::Ctor4; break;
  }
  e.Destructor = R::Dtor;
  e.SetErrorHandler = R::Errors;
  e.PassCoreData = R::Core;
}

}  // namespace

void InstallRecordingDisplay() {
  core::DisplayEntries& d = core::Modules().display;
  d.Constructor = [] { Log("construct Display"); return 1; };
  d.Destructor = [] { Log("destroy Display"); };
  d.SetErrorHandler = [](std::int32_t*) { Log("errors Display"); };
  // Logging the phase lets a test tell which pass of core data reached the display.
  d.PassCoreData = [](CoreData*, int phase) { Log("core Display " + std::to_string(phase)); };
  d.OverrideWindow = [](void*) { Log("override Display"); };
  // The last two arguments are ignored. The fixture's window would log a line such as "setup
  // 640x480 depth 32 windowed" followed by the flag.
  d.Setup = [](int w, int h, int depth, int windowed, int, int) {
    Log("setup " + std::to_string(w) + "x" + std::to_string(h) + " depth " +
        std::to_string(depth) + " windowed " + std::to_string(windowed));
  };
  // The shared "scene" prefix lets LogLines("scene") pick out just these three frame steps.
  d.BeginScene = [] { Log("scene begin"); };
  d.EndScene = [] { Log("scene end"); };
  d.Present = [] { Log("scene present"); };
}

// The extension rows and WorldCompiler are not touched here and keep whatever the table held.
void InstallRecordingModules() {
  InstallRecordingDisplay();
  Install<ModuleId::Basic2D>(1);
  Install<ModuleId::Text>(1);
  Install<ModuleId::Image>(1);
  Install<ModuleId::Sprites>(2);
  Install<ModuleId::Input>(1);
  Install<ModuleId::System>(0);
  Install<ModuleId::Sound>(1);
  Install<ModuleId::Music>(1);
  Install<ModuleId::File>(0);
  Install<ModuleId::Ftp>(1);
  Install<ModuleId::Memory>(1);
  Install<ModuleId::Video>(1);
  Install<ModuleId::Bitmap>(1);
  Install<ModuleId::Multiplayer>(0);
  Install<ModuleId::Camera>(2);
  Install<ModuleId::Light>(1);
  Install<ModuleId::Matrix>(2);
  Install<ModuleId::Basic3D>(4);
  Install<ModuleId::World>(4);
  Install<ModuleId::Vectors>(1);
  Install<ModuleId::Particles>(2);
}

// Only the first prefix.size() characters are compared. substr clamps a shorter line, so such a
// line never matches a non-empty prefix, and an empty prefix matches every line.
std::vector<std::string> LogLines(const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : CallLog())
    if (std::string_view(line).substr(0, prefix.size()) == prefix) lines.push_back(line);
  return lines;
}

}  // namespace vanta::test
