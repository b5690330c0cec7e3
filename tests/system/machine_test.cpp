// Memory figures against the system's own tool, the switches kept in the core record, and the
// exit texts.
#include <cstdio>
#include <string>

#include "tests/system/system_fixture.h"

namespace vanta::test {
namespace {

using MachineTest = SystemTest;

// Total and available bytes as `free -b` reports them.
std::pair<unsigned long long, unsigned long long> FreeBytes() {
  FILE* output = popen("free -b", "r");
  char line[512];
  unsigned long long total = 0, used, free, shared, cache, available = 0;
  while (output && fgets(line, sizeof line, output))
    std::sscanf(line, "Mem: %llu %llu %llu %llu %llu %llu", &total, &used, &free, &shared, &cache,
                &available);
  if (output) pclose(output);
  return {total, available};
}

TEST_F(MachineTest, MemoryIsReportedInWholeMegabytesRoundedUp) {
  const auto [total, available] = FreeBytes();
  if (total == 0) GTEST_SKIP() << "free is not installed";
  EXPECT_EQ(TotalPhysicalMemory(), static_cast<int>((total + (1 << 20) - 1) >> 20));
  // Available memory moves while the test runs; it stays near what free saw.
  EXPECT_NEAR(AvailablePhysicalMemory(), static_cast<double>(available) / (1 << 20), 256);
  EXPECT_GT(AvailablePhysicalMemory(), 0);
}

TEST_F(MachineTest, DisplayMemoryIsZeroWithoutADisplay) { EXPECT_EQ(DisplayMemory(), 0); }

TEST_F(MachineTest, SwitchesAreKeptInTheCoreRecord) {
  CoreData& d = *GetCoreData();
  DisableEscapeKey();
  DisableSystemKeys();
  EXPECT_EQ(d.EscapeEnabled + d.SystemKeysEnabled, 0);
  EnableEscapeKey();
  EnableSystemKeys();
  EXPECT_EQ(d.EscapeEnabled + d.SystemKeysEnabled, 2);
}

TEST_F(MachineTest, ExitTextsAreCopiedAndMissingOnesKept) {
  CoreData& d = *GetCoreData();
  std::string message = "Goodbye";
  SetExitMessage(message.c_str(), "Caption");
  message[0] = 'X';
  EXPECT_STREQ(d.ExitMessage, "Goodbye");
  SetExitMessage("Later", nullptr);
  EXPECT_STREQ(d.ExitMessage, "Later");
  EXPECT_STREQ(d.ExitCaption, "Caption");
  d.ExitMessage = ReleaseText(d.ExitMessage);
  d.ExitCaption = ReleaseText(d.ExitCaption);
}

}  // namespace
}  // namespace vanta::test
