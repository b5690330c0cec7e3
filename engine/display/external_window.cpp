// The external window named in the program's settings file: section "External", keys
// "Main Window" (the host application's window) and "Child Window" (its child that rendering
// would move into).
//
// Our window layer has no child windows, so a host's child can never be found here: the names
// are read and kept, and rendering stays in the engine's own window.
#include <string>

#include "engine/display/window_layout.h"
#include "platform/win/settings_file.h"
#include "vanta/core.h"

namespace vanta::display {

namespace {

constexpr std::size_t NameLimit = 259;

// The program path with its extension (the last four characters, when they start with a dot)
// replaced by ".ini"; a path without one gets ".ini" appended.
std::string SettingsFileName(const std::string& programPath) {
  const std::size_t length = programPath.size();
  if (programPath[length - 4] == '.') return programPath.substr(0, length - 4) + ".ini";
  return programPath + ".ini";
}

}  // namespace

void ReadExternalWindowSettings() {
  const char* programPath = GetCoreData()->ProgramPath;
  if (!programPath || std::string(programPath).size() <= 4) return;
  const std::string file = SettingsFileName(programPath);
  WindowLayout& layout = Layout();
  layout.mainWindowName = win::ReadSettingsString(file, "External", "Main Window", "", NameLimit);
  layout.childWindowName = win::ReadSettingsString(file, "External", "Child Window", "", NameLimit);
}

}  // namespace vanta::display
