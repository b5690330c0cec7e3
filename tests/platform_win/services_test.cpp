// Message boxes without a display, the system colour table, named shared memory and the clocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/win.h"

namespace vanta::win {
namespace {

TEST(MessageBoxes, WithoutADisplayTheyPrintOneLineOnStandardError) {
  // Setting VANTA_MESSAGES to stderr sends message boxes to standard error as one line.
  ASSERT_EQ(setenv("VANTA_MESSAGES", "stderr", 1), 0);
  const int before = LastMessage().count;
  ::testing::internal::CaptureStderr();
  MessageBox("Cannot open\r\nfile\x1B[2J \xE9t\xE9.txt", "Runtime Error", MessageIcon::Error);
  // The line is caption, ": ", then the text with CR and LF each turned into a space, the escape
  // byte removed and the Windows-1252 bytes written as UTF-8.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Runtime Error: Cannot open  file [2J \xC3\xA9t\xC3\xA9.txt\n");
  EXPECT_EQ(LastMessage().count, before + 1);
  EXPECT_EQ(LastMessage().caption, "Runtime Error");
  EXPECT_EQ(LastMessage().text,
            "Cannot open\r\nfile\x1B[2J \xE9t\xE9.txt");  // as the program gave it
  EXPECT_EQ(LastMessage().icon, MessageIcon::Error);
}

TEST(SystemColours, StartClassicAndChangeOnlyTheNamedEntries) {
  EXPECT_EQ(GetSysColor(15), 0x00C8D0D4u);  // button face
  EXPECT_EQ(GetSysColor(5), 0x00FFFFFFu);   // window
  EXPECT_EQ(GetSysColor(1), 0x00A56E3Au);   // desktop
  EXPECT_EQ(GetSysColor(30), 0x00C8D0D4u);  // menu bar
  // Indices outside 0 to 30 read as 0.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(31), 0u);

  const int indices[] = {1, 28, 40};
  const std::uint32_t colours[] = {0x00112233u, 0x00445566u, 0x00778899u};
  // The third saved value is 0 because index 40 lies outside the table, where the set has no
  // visible effect.
  const std::uint32_t saved[] = {GetSysColor(1), GetSysColor(28), 0};
  SetSysColors(3, indices, colours);
  EXPECT_EQ(GetSysColor(1), 0x00112233u);
  EXPECT_EQ(GetSysColor(28), 0x00445566u);
  // Entry 27 was not among the indices, so it keeps its starting value.
  EXPECT_EQ(GetSysColor(27), 0x00F0CAA6u);
  // Restoring only the first two entries puts the process-wide table back for later tests.
  SetSysColors(2, indices, saved);
}

class SharedMemoryBlocks : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& name : {name_, name_ + "_link", name_ + "_fifo", name_ + "_x"})
      std::filesystem::remove("/dev/shm/" + name);
  }
  // The process ID in the name keeps concurrent test runs from sharing blocks; TearDown removes
  // every name a test here creates.
  const std::string name_ = "vanta-test-" + std::to_string(getpid());
};

TEST_F(SharedMemoryBlocks, AreSharedByNameAndPrivateToThisUser) {
  SharedMemory writer, reader;
  ASSERT_TRUE(CreateSharedMemory(name_, 64, writer));
  std::strcpy(static_cast<char*>(writer.data), "hello");
  // Opening the same name with a larger size grows the block to 4096 bytes and keeps the bytes the
  // first mapping wrote.
  ASSERT_TRUE(CreateSharedMemory(name_, 4096, reader));  // grows the block, keeps its bytes
  EXPECT_STREQ(static_cast<const char*>(reader.data), "hello");
  static_cast<char*>(reader.data)[4000] = 'x';

  struct stat status {};
  ASSERT_EQ(stat(("/dev/shm/" + name_).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_size, 4096);

  // Releasing with false unmaps and clears data but leaves the name, so reopening sees the byte
  // written at offset 4000.
  ReleaseSharedMemory(writer, false);
  EXPECT_EQ(writer.data, nullptr);
  SharedMemory again;
  ASSERT_TRUE(CreateSharedMemory(name_, 4096, again));
  EXPECT_EQ(static_cast<const char*>(again.data)[4000], 'x');
  ReleaseSharedMemory(again, false);
  // Releasing with true also removes the name from /dev/shm.
  ReleaseSharedMemory(reader, true);
  EXPECT_FALSE(std::filesystem::exists("/dev/shm/" + name_));
}

TEST_F(SharedMemoryBlocks, SlashesInNamesStayInsideTheSharedMemoryFolder) {
  SharedMemory block;
  ASSERT_TRUE(CreateSharedMemory(name_ + "/x", 16, block));
  // The slash in the name is replaced by an underscore, so the block is created as name_x directly
  // under /dev/shm.
  EXPECT_TRUE(std::filesystem::exists("/dev/shm/" + name_ + "_x"));
  ReleaseSharedMemory(block, true);
  EXPECT_FALSE(std::filesystem::exists("/dev/shm/" + name_ + "_x"));
}

TEST_F(SharedMemoryBlocks, OtherKindsOfFilesUnderTheNameAreRefused) {
  const std::string target = ::testing::TempDir() + name_ + "-target";
  std::ofstream(target).put('t');
  std::filesystem::create_symlink(target, "/dev/shm/" + name_ + "_link");
  ASSERT_EQ(mkfifo(("/dev/shm/" + name_ + "_fifo").c_str(), 0600), 0);

  SharedMemory block;
  EXPECT_FALSE(CreateSharedMemory(name_ + "_link", 4096, block));
  // The target keeps its one byte, so the refused open did not resize the file behind the symlink.
  EXPECT_EQ(std::filesystem::file_size(target), 1u);  // not grown through the link
  EXPECT_FALSE(CreateSharedMemory(name_ + "_fifo", 4096, block));
  EXPECT_FALSE(CreateSharedMemory(name_, 0, block));
  EXPECT_FALSE(CreateSharedMemory("", 16, block));
  // None of the four refusals leaves a mapping in block.
  EXPECT_EQ(block.data, nullptr);
  std::filesystem::remove(target);
}

TEST(Clock, MillisecondsWrapAroundAt32Bits) {
  SetTimeOffsetForTesting(0);
  const std::uint32_t now = TimeGetTime();
  // The offset puts the count 4 below its maximum, so it wraps 5 ms later; after the 20 ms sleep
  // it reads a small number again.
  SetTimeOffsetForTesting(0xFFFFFFFFu - now - 4);  // the count wraps 5 ms from now
  const std::uint32_t before = TimeGetTime();
  const double secondsBefore = HighResolutionSeconds();
  SleepMilliseconds(20);
  const std::uint32_t after = TimeGetTime();
  EXPECT_LT(after, 60000u);  // past the wrap: counting from 0 again
  // Unsigned subtraction works modulo 2^32, so after minus before is still the elapsed
  // milliseconds across the wrap.
  EXPECT_GE(static_cast<std::uint32_t>(after - before), 20u);  // elapsed time survives the wrap
  EXPECT_GE(HighResolutionSeconds() - secondsBefore, 0.020);
  // The offset is reset so later tests see the unshifted clock.
  SetTimeOffsetForTesting(0);
}

}  // namespace
}  // namespace vanta::win
