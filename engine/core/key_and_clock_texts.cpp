// The typed key, the command line and the local date and time as texts for the program.
#include <ctime>
#include <string>

#include "engine/core/arrays/new_text.h"
#include "engine/core/core_state.h"
#include "engine/core/memory_service.h"
#include "vanta/commands.h"

namespace vanta {

namespace {

// The command line is a copy: the program's own text may go away.
std::string& CommandLine() {
  static auto& text = *new std::string;
  return text;
}

// A 255-byte text holding the local time formatted by `format`.
char* ClockText(char* previous, const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char* text = core::Allocate<char>(255);
  if (text && std::strftime(text, 255, format, &local) == 0) text[0] = 0;
  core::Free(previous);
  return text;
}

}  // namespace

char* Inkey(char* previous) {
  const char typed[2] = {core::State().window.lastChar, 0};
  char* text = arrays::NewText(typed, 1);
  core::Free(previous);
  return text;
}

void SetCommandLineText(const char* text) { CommandLine() = text ? text : ""; }

char* CommandLineText(char* previous) {
  char* text = arrays::NewText(CommandLine().c_str());
  core::Free(previous);
  return text;
}

char* DateText(char* previous) { return ClockText(previous, "%m/%d/%y"); }
char* TimeText(char* previous) { return ClockText(previous, "%H:%M:%S"); }

}  // namespace vanta
