// The core services: media paths, media scrambling, the result list and editor messages.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/encryptor.h"
#include "engine/core/media_path.h"
#include "engine/core/memory_service.h"
#include "platform/sys/library.h"
#include "tests/core/engine_fixture.h"

namespace vanta::test {
namespace {

namespace fs = std::filesystem;

// Makes a uniquely named folder under the system temp directory and removes the whole tree when
// destroyed.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "vanta-core-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a writable string and not
    // a literal.
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void Write(const fs::path& name, const std::string& bytes) const {
    // Parent folders are created first, so names such as "media/Snow.JPG" work.
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class MediaPathTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  // Points ProgramFolder at a temporary folder that holds one media file and one level file.
  // TearDown clears it, so later tests go back to the default lookup.
  void SetUp() override {
    WireModules();
    folder.Write("media/Snow.JPG", "picture");
    folder.Write("Levels/One.bsp", "level");
    GetCoreData()->ProgramFolder = folder.path().string();
  }
  void TearDown() override { GetCoreData()->ProgramFolder.clear(); }
};

TEST_F(MediaPathTest, NamesResolveInTheMediaFolderWithLooseCaseAndBackslashes) {
  const std::string inMedia = (folder.path() / "media/Snow.JPG").string();
  struct Case {
    std::string given, expected;
  };
  // A bare name is found in the media folder whatever its case. A full path with backslashes and
  // the wrong case resolves to the file's real path. A name that finds nothing is kept.
  const Case cases[] = {
      {"snow.jpg", inMedia},
      {"SNOW.jpg", inMedia},
      {(folder.path() / "levels\\one.BSP").string(), (folder.path() / "Levels/One.bsp").string()},
      {"missing.png", "missing.png"},  // left as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    char name[1024] = {};
    std::strcpy(name, c.given.c_str());
    // The name is rewritten in place, using no more than the given buffer size.
    core::ResolveMediaPath(name, sizeof name);
    EXPECT_EQ(std::string(name), c.expected);
  }
}

TEST_F(MediaPathTest, ANameTooLongForTheBufferIsLeftAloneAndNothingPastItIsWritten) {
  char buffer[24];
  // Filling with 'Z' makes any byte written past the 16-byte limit visible in the loop below.
  std::memset(buffer, 'Z', sizeof buffer);
  std::strcpy(buffer, "snow.jpg");  // the resolved name would need far more than 16 bytes
  core::ResolveMediaPath(buffer, 16);
  EXPECT_STREQ(buffer, "snow.jpg");
  for (std::size_t i = 16; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 'Z');
}

TEST(MediaPath, WithoutAProgramFolderTheProgramsOwnFolderIsUsedNotTheRoot) {
  WireModules();
  const fs::path media = fs::path(sys::ExecutableFolder()) / "media";
  // create_directory returns false when the folder already exists, and then only the probe file is
  // removed afterwards.
  const bool made = fs::create_directory(media);
  std::ofstream(media / "vanta-probe.txt") << "x";
  char name[4096] = "vanta-probe.txt";
  core::ResolveMediaPath(name, sizeof name);
  EXPECT_EQ(fs::path(name), media / "vanta-probe.txt");
  fs::remove(media / "vanta-probe.txt");
  if (made) fs::remove(media);
}

// An installed program lives in <prefix>/bin and its media in <prefix>/share/vanta/media.
TEST(MediaPath, AnInstalledProgramFindsTheSharedMediaOfItsPrefix) {
  WireModules();
  const fs::path executable = sys::ExecutableFolder();
  const fs::path share = executable.parent_path() / "share";
  // This is recorded before creating anything, so an existing share folder is kept.
  const bool made = !fs::exists(share);
  fs::create_directories(share / "vanta/media");
  std::ofstream(share / "vanta/media/vanta-installed-probe.txt") << "x";
  char name[4096] = "vanta-installed-probe.txt";
  core::ResolveMediaPath(name, sizeof name);
  // Both sides are canonicalised because the resolved name reaches the same file through the
  // parent of the executable's folder and may be spelled differently.
  EXPECT_EQ(fs::weakly_canonical(name), fs::weakly_canonical(share / "vanta/media/vanta-installed-probe.txt"));
  fs::remove(share / "vanta/media/vanta-installed-probe.txt");
  if (made) fs::remove_all(share);
}

TEST(Encryptor, ScramblingIsUndoneExactlyAndKeyZeroChangesNothing) {
  // The lengths cover empty and one-byte buffers as well as large ones.
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{300000}}) {
    SCOPED_TRACE(length);
    std::vector<unsigned char> original(length);
    // The pattern i * 7 + 3 varies from byte to byte, so the buffers are not uniform.
    for (std::size_t i = 0; i < length; ++i) original[i] = static_cast<unsigned char>(i * 7 + 3);
    std::vector<unsigned char> bytes = original;
    core::CEncryptor encryptor(0xC0FFEE);
    encryptor.Transform(bytes.data(), bytes.size(), core::CEncryptor::Scramble);
    // Only buffers of 1000 bytes or more are required to differ after scrambling.
    if (length >= 1000) {
      EXPECT_NE(bytes, original);
    }
    encryptor.Transform(bytes.data(), bytes.size(), core::CEncryptor::Unscramble);
    EXPECT_EQ(bytes, original);
    // Key 0 must leave the bytes as they are.
    core::CEncryptor(0).Transform(bytes.data(), bytes.size(), core::CEncryptor::Scramble);
    EXPECT_EQ(bytes, original);
  }
}

// Scrambling rewrites only files under ProgramFolder. The file in the other temporary folder keeps
// its text.
TEST_F(MediaPathTest, ScrambleServicesRewriteFilesUnderTheProgramFolderOnly) {
  TemporaryFolder elsewhere;
  elsewhere.Write("outside.dat", "untouched");
  const std::string plain(5000, 'q');
  folder.Write("media/data.bin", plain);
  const std::string inside = (folder.path() / "media/data.bin").string();
  const std::string outside = (elsewhere.path() / "outside.dat").string();

  GetCoreData()->ScrambleKey = 1234;
  core::ScrambleMediaFile(inside.c_str());
  core::ScrambleMediaFile(outside.c_str());
  EXPECT_NE(ReadAll(inside), plain);
  EXPECT_EQ(ReadAll(outside), "untouched");
  core::UnscrambleMediaFile(inside.c_str());
  EXPECT_EQ(ReadAll(inside), plain);
  // The media folder holds Snow.JPG and data.bin, so a count of 2 means no extra file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "media"), fs::directory_iterator()),
            2);  // no temporary file left behind

  // With key 0, scrambling leaves the file as it was.
  GetCoreData()->ScrambleKey = 0;
  core::ScrambleMediaFile(inside.c_str());
  EXPECT_EQ(ReadAll(inside), plain);
}

TEST(ResultList, EntriesGrowByDoublingAndKeepTheirTexts) {
  WireModules();
  CoreData& d = *GetCoreData();
  // The first call makes 256 entries. The prepared entry gets the room asked for, and every other
  // entry starts with a room of 2.
  PrepareResultListEntry(0, 10);
  EXPECT_EQ(d.ResultListCapacity, 256);
  EXPECT_EQ(d.ResultListEntries[0].textRoom, 10);
  EXPECT_EQ(d.ResultListEntries[1].textRoom, 2);
  std::strcpy(d.ResultListEntries[0].text, "first");
  for (int i = 1; i <= 254; ++i) PrepareResultListEntry(i, 1);
  EXPECT_EQ(d.ResultListCapacity, 256);
  // Capacity is kept at least two past the index: 254 + 2 fits in 256, but 255 + 2 doubles it to
  // 512, and 5000 needs at least 5002. Entries added by growth also start with a room of 2.
  PrepareResultListEntry(255, 1);
  EXPECT_EQ(d.ResultListCapacity, 512);
  EXPECT_STREQ(d.ResultListEntries[0].text, "first");
  EXPECT_EQ(d.ResultListEntries[400].textRoom, 2);

  PrepareResultListEntry(0, 40);  // a longer text keeps what the entry held
  EXPECT_STREQ(d.ResultListEntries[0].text, "first");
  EXPECT_EQ(d.ResultListEntries[0].textRoom, 40);

  PrepareResultListEntry(5000, 3);  // out of order: still room for it
  EXPECT_GE(d.ResultListCapacity, 5002);
  EXPECT_EQ(d.ResultListEntries[5000].textRoom, 3);
  // Closing the engine leaves the list pointer null.
  CloseEngine();
  EXPECT_EQ(d.ResultListEntries, nullptr);
}

// Holds what the debugger window last received, so the test can check it after SendEditorMessage
// returns.
struct DebuggerSeen {
  int code = -1;
  std::int32_t length = -1;
  std::string data;
} seen;

win::LParam Debugger(win::Window window, std::uint32_t message, win::WParam wParam,
                     win::LParam lParam) {
  // Only WM_USER + 10 is handled. The shared block is opened at 4 bytes to read the length, then
  // reopened at 4 + length to copy the data that follows.
  if (message != win::WM_USER + 10) return win::DefWindowProc(window, message, wParam, lParam);
  win::SharedMemory block;
  // Returning -1 tells the sender the shared block could not be opened.
  if (!win::CreateSharedMemory("VANTAEDITORMESSAGE", 4, block)) return -1;
  seen.code = static_cast<int>(wParam);
  std::memcpy(&seen.length, block.data, 4);
  win::ReleaseSharedMemory(block, false);
  win::CreateSharedMemory("VANTAEDITORMESSAGE", 4 + static_cast<std::size_t>(seen.length), block);
  seen.data.assign(static_cast<const char*>(block.data) + 4, static_cast<std::size_t>(seen.length));
  win::ReleaseSharedMemory(block, false);
  return 77;
}

TEST_F(EngineTest, EditorMessagesReachTheDebuggerWindowThroughSharedMemory) {
  Open();
  // With no window titled VantaDebugger, the message goes nowhere and the call returns 0.
  EXPECT_EQ(SendEditorMessage(5, "abc", 3), 0);  // no debugger window yet

  ASSERT_TRUE(win::RegisterWindowClass("debugger", Debugger));
  win::Window debugger = win::CreateWindow("debugger", "VantaDebugger", 0, 0, 0, 10, 10);
  ASSERT_NE(debugger, nullptr);
  // The 77 is the window procedure's own return value, passed back to the caller.
  EXPECT_EQ(SendEditorMessage(5, "abc", 3), 77);
  EXPECT_EQ(seen.code, 5);
  EXPECT_EQ(seen.data, "abc");

  std::int32_t runState = 0;
  SetRunStateAddress(&runState);
  // The 2000 characters are cut to 1023, leaving room for the terminator in the 1024-byte buffer.
  // The text is sent with code 31, and the run state is set to 1.
  SendDebugText(std::string(2000, 'd').c_str());  // kept to its 1024-byte buffer
  EXPECT_EQ(seen.code, 31);
  EXPECT_EQ(seen.length, 1023);
  EXPECT_EQ(runState, 1);
  SetRunStateAddress(nullptr);
  win::DestroyWindow(debugger);
}

}  // namespace
}  // namespace vanta::test
