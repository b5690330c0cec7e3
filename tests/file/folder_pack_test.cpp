// FileBlock and FolderBlock streams: the exact bytes of a small pack, real trees packed and
// unpacked byte for byte, and hostile packs that must write nothing outside their target.
#include <sys/stat.h>

#include <map>

#include "tests/file/file_fixture.h"

namespace vanta::test {
namespace {

using FolderPackTest = FileTest;

// Every plain file beneath `root` (links not followed) by relative path, with its bytes.
std::map<std::string, std::string> PlainFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it)
    if (it->is_regular_file() && !it->is_symlink())
      files[fs::relative(it->path(), root).string()] = ReadBytes(it->path());
  return files;
}

std::string Entry(const std::string& path, const std::string& bytes) {
  return U32(static_cast<std::uint32_t>(path.size() + 1)) + path + std::string(1, '\0') +
         U32(static_cast<std::uint32_t>(bytes.size())) + bytes;
}

void Pack(const char* source, const char* packFile) {
  OpenFileForWriting(1, packFile);
  WriteFolderBlock(1, source);
  CloseFileNumber(1);
}

void Unpack(const char* packFile, const char* target) {
  OpenFileForReading(2, packFile);
  ReadFolderBlock(2, target);
  CloseFileNumber(2);
}

TEST_F(FolderPackTest, WritesTheStreamLayoutAndReadsItBack) {
  fs::create_directories("tree/sub");
  fs::create_directories("tree/empty");
  WriteBytes("tree/a.txt", "alpha");
  WriteBytes("tree/sub/b.txt", "");
  Pack("tree", "pack.bin");
  EXPECT_EQ(ReadBytes("pack.bin"), U32(2) + Entry("a.txt", "alpha") + Entry("sub\\b.txt", ""));

  Unpack("pack.bin", "copy");
  EXPECT_EQ(PlainFiles("copy"), PlainFiles("tree"));
  EXPECT_TRUE(fs::is_directory("copy/sub"));
}

TEST_F(FolderPackTest, FileBlocksCarryOneFileIntoNewFolders) {
  WriteBytes("one.bin", std::string("\0\1\2\xFF", 4));
  OpenFileForWriting(1, "block.bin");
  WriteFileBlock(1, "one.bin");
  WriteFileBlock(1, "missing.bin");  // writes nothing
  CloseFileNumber(1);
  EXPECT_EQ(ReadBytes("block.bin"), U32(4) + std::string("\0\1\2\xFF", 4));
  OpenFileForReading(2, "block.bin");
  ReadFileBlock(2, "deep\\er\\one.bin");
  EXPECT_EQ(ReadBytes("deep/er/one.bin"), ReadBytes("one.bin"));
  ReadFileBlock(2, "more.bin");
  EXPECT_EQ(FileNumberAtEnd(2), 1);
  EXPECT_FALSE(fs::exists("more.bin"));
}

// A copy of a system folder with relative and absolute links, binary data and many levels, plus
// empty and unreadable files and a folder deeper than seven levels.
TEST_F(FolderPackTest, ARealTreeComesBackByteForByte) {
  const fs::path system = "/usr/share/zoneinfo";
  if (!fs::exists(system)) GTEST_SKIP() << system << " is not installed";
  ASSERT_EQ(std::system(("cp -a " + system.string() + " tree").c_str()), 0);
  WriteBytes("tree/empty.dat", "");
  fs::create_directories("tree/1/2/3/4/5/6/7/8/9");
  WriteBytes("tree/1/2/3/4/5/6/7/8/9/deep.bin", std::string("\0deep\0", 6));
  fs::create_symlink("/etc", "tree/outside");
  ASSERT_EQ(mkfifo("tree/pipe", 0600), 0);  // neither packed nor waited on
  WriteBytes("tree/locked.dat", "secret");
  fs::permissions("tree/locked.dat", fs::perms::none);
  const bool lockedReadable = static_cast<bool>(std::ifstream("tree/locked.dat"));

  Pack("tree", "pack.bin");
  Unpack("pack.bin", "copy");

  auto expected = PlainFiles("tree");
  if (!lockedReadable) expected["locked.dat"] = "";  // packed as an empty FileBlock
  const auto unpacked = PlainFiles("copy");
  EXPECT_GT(unpacked.size(), 500u);
  EXPECT_EQ(unpacked.size(), expected.size());
  EXPECT_TRUE(unpacked == expected);
  EXPECT_FALSE(fs::exists("copy/outside"));
  fs::permissions("tree/locked.dat", fs::perms::owner_all);
}

// Each pack holds one hostile entry between two good ones; the good ones land and nothing
// appears outside the target.
TEST_F(FolderPackTest, HostileEntriesWriteNothingOutsideTheTarget) {
  fs::create_directories("target/inner");
  fs::create_directories("victim");
  fs::create_directory_symlink(fs::absolute("victim"), "target/inner/link");
  ASSERT_EQ(mkfifo("target/inner/pipe", 0600), 0);
  const std::string absolute = (folder / "victim" / "abs.txt").string();
  const std::vector<std::string> hostile = {
      "..\\escaped.txt",  "inner\\..\\..\\escaped.txt", "../escaped.txt",
      absolute,           "\\" + absolute.substr(1),    "C:\\escaped.txt",
      "inner\\link\\x.txt", "inner\\link",              "a\\\\b.txt",
      ".\\dot.txt",       "",                        "inner\\pipe",
  };
  for (const std::string& path : hostile) {
    WriteBytes("hostile.bin",
               U32(3) + Entry("good1.txt", "1") + Entry(path, "evil") + Entry("good2.txt", "2"));
    Unpack("hostile.bin", "target");
    EXPECT_EQ(ReadBytes("target/good1.txt"), "1") << path;
    EXPECT_EQ(ReadBytes("target/good2.txt"), "2") << path;
    EXPECT_TRUE(fs::is_empty("victim")) << path;
    EXPECT_FALSE(fs::exists("escaped.txt")) << path;
    EXPECT_TRUE(fs::is_symlink("target/inner/link")) << path;
    EXPECT_TRUE(fs::is_fifo("target/inner/pipe")) << path;
    fs::remove("target/good1.txt");
    fs::remove("target/good2.txt");
  }
}

// Broken packs end the unpacking at the break: no allocation of a claimed size, no endless loop,
// nothing written for the broken entry.
TEST_F(FolderPackTest, BrokenPacksStopWhereTheyBreak) {
  const std::string good = Entry("good.txt", "g");
  const std::vector<std::pair<const char*, std::string>> packs = {
      {"count with no entries", U32(1'000'000'000)},
      {"huge path length", U32(2) + good + U32(0xFFFFFFF0u) + "x"},
      {"unterminated path", U32(2) + good + U32(5) + "bad.t" + U32(1) + "z"},
      {"zero inside path", U32(2) + good + U32(6) + std::string("ba\0d.t\0", 6) + U32(1) + "z"},
      {"truncated file block", U32(2) + good + U32(8) + std::string("bad.txt\0", 8) + U32(100) + "short"},
      {"missing size", U32(2) + good + U32(8) + std::string("bad.txt\0", 8) + "\1"},
      {"empty stream", ""},
  };
  for (const auto& [name, bytes] : packs) {
    fs::create_directory(name);
    WriteBytes("broken.bin", bytes);
    OpenFileForReading(2, "broken.bin");
    ReadFolderBlock(2, name);
    CloseFileNumber(2);
    for (const auto& [path, contents] : PlainFiles(name)) EXPECT_EQ(path, "good.txt") << name;
    EXPECT_FALSE(fs::exists(fs::path(name) / "bad.txt")) << name;
  }
}

TEST_F(FolderPackTest, ZeroLengthEntriesAreSkipped) {
  WriteBytes("gaps.bin", U32(3) + U32(0) + Entry("kept.txt", "k") + U32(0));
  Unpack("gaps.bin", "target");
  EXPECT_EQ(PlainFiles("target"), (std::map<std::string, std::string>{{"kept.txt", "k"}}));
}

}  // namespace
}  // namespace vanta::test
