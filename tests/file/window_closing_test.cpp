// CloseProgramWindows against real X11 clients on an Xvfb server of the test's own: the window
// of the process named is asked to close, another process's window is left alone.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/file/file_fixture.h"

namespace vanta::test {
namespace {

// Waits for a file to appear; false after a generous bound, so a broken run ends.
bool Appears(const fs::path& path) {
  for (int i = 0; i < 2000 && !fs::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(path);
}

class WindowClosingTest : public FileTest {
 protected:
  int server = 0;
  std::string previousDisplay;

  void SetUp() override {
    FileTest::SetUp();
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (const char* display = std::getenv("DISPLAY")) previousDisplay = display;
    server = StartProgram("/bin/sh", "-c \"exec Xvfb -displayfd 3 -nolisten tcp 3>display.txt\"",
                          folder.c_str());
    ASSERT_GT(server, 0);
    for (int i = 0; i < 2000 && ReadBytes("display.txt").find('\n') == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string number = ReadBytes("display.txt");
    ASSERT_FALSE(number.empty());
    setenv("DISPLAY", (":" + number.substr(0, number.find('\n'))).c_str(), 1);
  }
  void TearDown() override {
    if (server > 0) {
      kill(server, SIGTERM);
      while (ProgramRunning(server)) WaitMilliseconds(5);
    }
    if (previousDisplay.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", previousDisplay.c_str(), 1);
    FileTest::TearDown();
  }

  int StartHelper(const std::string& name) {
    return StartProgram(VANTA_WINDOW_HELPER, (name + ".ready " + name + ".closed").c_str(),
                        folder.c_str());
  }
};

TEST_F(WindowClosingTest, OnlyTheNamedProcessIsAskedToClose) {
  const int first = StartHelper("first");
  const int second = StartHelper("second");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  ASSERT_TRUE(Appears("first.ready"));
  ASSERT_TRUE(Appears("second.ready"));

  CloseProgramWindows(first);
  ASSERT_TRUE(Appears("first.closed"));
  while (ProgramRunning(first)) WaitMilliseconds(5);
  EXPECT_FALSE(fs::exists("second.closed"));
  EXPECT_EQ(ProgramRunning(second), 1);

  CloseProgramWindows(0);
  CloseProgramWindows(second);
  EXPECT_TRUE(Appears("second.closed"));
}

}  // namespace
}  // namespace vanta::test
