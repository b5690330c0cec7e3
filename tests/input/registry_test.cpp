// Registry commands over the file-backed store in a private configuration folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/win.h"
#include "vanta/input.h"

namespace vanta::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder as XDG_CONFIG_HOME, so the store sits at
// folder/vanta/registry and no test sees another's values.
class RegistryTest : public ::testing::Test {
 protected:
  fs::path folder;
  // This holds the last string handed out, passed back on the next read and in TearDown.
  char* text = nullptr;

  void SetUp() override {
    char pattern[] = "/tmp/vanta-registry-XXXXXX";
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array.
    folder = ::mkdtemp(pattern);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  void TearDown() override {
    ReadRegistryString(text, nullptr, nullptr);  // frees the last text
    fs::remove_all(folder);
  }
  std::string ReadString(const char* key, const char* name) {
    text = ReadRegistryString(text, key, name);
    // A null result becomes "(null)", so it cannot be mistaken for the empty string that missing
    // values read as.
    return text ? text : "(null)";
  }
};

TEST_F(RegistryTest, ValuesReadBackByKeyAndNameIgnoringCase) {
  // Characters such as tab, backslash and newline must survive the round trip.
  WriteRegistryDword("Software\\Vanta\\Game", "Level", 0xDEADBEEF);
  WriteRegistryString("Software\\Vanta\\Game", "Player", "Ann\tB\\C\nD");
  EXPECT_EQ(ReadRegistryDword("SOFTWARE\\vanta\\game", "level"), 0xDEADBEEFu);
  EXPECT_EQ(ReadString("software\\Vanta\\Game", "PLAYER"), "Ann\tB\\C\nD");
  // Writing with different case replaces the stored value instead of adding a second one.
  WriteRegistryDword("software\\VANTA\\game", "LEVEL", 7);  // the same value again
  EXPECT_EQ(ReadRegistryDword("Software\\Vanta\\Game", "Level"), 7u);
  EXPECT_EQ(ReadString("Software\\Vanta\\Game", "Player"), "Ann\tB\\C\nD");
}

TEST_F(RegistryTest, MissingAndMistypedValuesReadAsNothing) {
  WriteRegistryDword("K", "number", 5);
  WriteRegistryString("K", "text", "five");
  // A missing key, a missing name or the wrong value type reads 0 for a DWORD. The string reads
  // below give "" in the same cases, including a null key.
  EXPECT_EQ(ReadRegistryDword("K", "missing"), 0u);
  EXPECT_EQ(ReadRegistryDword("Other", "number"), 0u);
  EXPECT_EQ(ReadRegistryDword("K", "text"), 0u);
  EXPECT_EQ(ReadString("K", "number"), "");
  EXPECT_EQ(ReadString("K", "missing"), "");
  EXPECT_EQ(ReadString(nullptr, "text"), "");
}

TEST_F(RegistryTest, LengthLimits) {
  const std::string longest(254, 'k'), tooLong(255, 'k');
  // Keys and names of 254 characters work. At 255, the later reads give 0.
  WriteRegistryDword(longest.c_str(), longest.c_str(), 1);
  EXPECT_EQ(ReadRegistryDword(longest.c_str(), longest.c_str()), 1u);
  WriteRegistryDword(tooLong.c_str(), "n", 2);
  WriteRegistryDword("k", tooLong.c_str(), 3);
  EXPECT_EQ(ReadRegistryDword(tooLong.c_str(), "n"), 0u);
  EXPECT_EQ(ReadRegistryDword("k", tooLong.c_str()), 0u);
  // A string is read only when it fits in 255 bytes with its terminator.
  const std::string fits(253, 's'), tooBig(254, 's');
  WriteRegistryString("k", "fits", fits.c_str());
  WriteRegistryString("k", "big", tooBig.c_str());
  EXPECT_EQ(ReadString("k", "fits"), fits);
  EXPECT_EQ(ReadString("k", "big"), "");
}

TEST_F(RegistryTest, KeyPathsAndNamesNeverBecomeFiles) {
  // Dots, slashes and backslashes in keys and names stay inside the single store file.
  const char* keys[] = {"../../escaped", "..\\..\\escaped", "/tmp/escaped", "a/b/c", "."};
  for (const char* key : keys) {
    WriteRegistryString(key, "../name", key);
    EXPECT_EQ(ReadString(key, "../name"), key);
  }
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files.push_back(fs::relative(entry.path(), folder).string());
  std::sort(files.begin(), files.end());
  // Besides the store, only its folder and a lock file may exist.
  EXPECT_EQ(files, (std::vector<std::string>{"vanta", "vanta/registry", "vanta/registry.lock"}));
  EXPECT_EQ(win::RegistryStorePath(), (folder / "vanta" / "registry").string());
}

TEST_F(RegistryTest, AStoreWrittenByHandIsRead) {
  fs::create_directories(folder / "vanta");
  // The middle line is not a value line. Reading both values around it shows it is skipped rather
  // than ending the read.
  std::ofstream(folder / "vanta" / "registry")
      << "Software\\x5CGame\tScore\t4\t\x2A\\x00\\x00\\x00\n"
      << "not a value line\n"
      << "Software\\x5CGame\tName\t1\tZo\\x09e\n";
  EXPECT_EQ(ReadRegistryDword("Software\\Game", "Score"), 42u);
  EXPECT_EQ(ReadString("Software\\Game", "Name"), "Zo\te");
}

}  // namespace
}  // namespace vanta::test
