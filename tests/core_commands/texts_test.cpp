// The command line, date and time texts, made through the core allocator.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/memory_service.h"
#include "vanta/vanta.h"

namespace vanta::test {
namespace {

std::string CommandOutput(const char* command) {
  std::string out;
  FILE* pipe = popen(command, "r");
  if (!pipe) return out;
  char buffer[128];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(Texts, TheCommandLineIsACopyAndEmptyUntilSet) {
  char* text = CommandLineText(nullptr);
  EXPECT_STREQ(text, "");
  std::string line = "-window -level 3";
  SetCommandLineText(line.c_str());
  line.assign(line.size(), 'x');  // the program's own text changes
  text = CommandLineText(text);
  EXPECT_STREQ(text, "-window -level 3");
  SetCommandLineText(nullptr);
  text = CommandLineText(text);
  EXPECT_STREQ(text, "");
  core::Free(text);
}

TEST(Texts, DateAndTimeAreTheLocalOnesTheSystemReports) {
  // Read twice around the system's answer, so a second changing between the calls is seen.
  for (int attempt = 0; attempt < 3; ++attempt) {
    char* date = DateText(nullptr);
    char* time = TimeText(nullptr);
    const std::string expected = CommandOutput("date '+%m/%d/%y %H:%M:%S'");
    const std::string got = std::string(date) + " " + time;
    core::Free(date);
    core::Free(time);
    if (got == expected) return;
  }
  ADD_FAILURE() << "date and time never matched the system's";
}

}  // namespace
}  // namespace vanta::test
