// Single-step operations on named files and folders: what they do, and what they refuse to
// replace or follow.
#include "tests/file/file_fixture.h"

namespace vanta::test {
namespace {

using NamedFilesTest = FileTest;

// FileExists answers 1 only for a file, and letter case is matched loosely; a folder or a dangling
// link gives 0 there, but PathExists answers 1 for both.
TEST_F(NamedFilesTest, QueriesSeeFilesFoldersAndLinks) {
  WriteBytes("file.bin", "12345");
  fs::create_directory("dir");
  fs::create_symlink("nowhere", "dangling");
  EXPECT_EQ(FileExists("file.bin"), 1);
  EXPECT_EQ(FileExists("FILE.BIN"), 1);  // letter case matched loosely
  EXPECT_EQ(FileExists("dir"), 0);
  EXPECT_EQ(FileExists("dangling"), 0);
  EXPECT_EQ(FileSizeOf("file.bin"), 5);
  // A folder's size reads as 0, not an error.
  EXPECT_EQ(FileSizeOf("dir"), 0);
  EXPECT_EQ(PathExists("dir"), 1);
  EXPECT_EQ(PathExists("dangling"), 1);
  EXPECT_EQ(PathExists("none"), 0);
}

TEST_F(NamedFilesTest, CopyAndRenameNeverReplace) {
  WriteBytes("src.txt", "new");
  WriteBytes("dst.txt", "old");
  CopyFileTo("src.txt", "dst.txt");
  // dst.txt already exists, so the copy is refused and the file keeps "old".
  EXPECT_EQ(ReadBytes("dst.txt"), "old");
  CopyFileTo("src.txt", "copy.txt");
  EXPECT_EQ(ReadBytes("copy.txt"), "new");
  // A rename onto an existing name is refused and the source stays; MoveFileTo onto a free name
  // takes the source away.
  RenameFileTo("src.txt", "dst.txt");
  EXPECT_EQ(ReadBytes("dst.txt"), "old");
  EXPECT_TRUE(fs::exists("src.txt"));
  MoveFileTo("src.txt", "moved.txt");
  EXPECT_FALSE(fs::exists("src.txt"));
  EXPECT_EQ(ReadBytes("moved.txt"), "new");
}

TEST_F(NamedFilesTest, PeekAndPokeSingleBytes) {
  WriteBytes("bytes.bin", std::string("\xC8\x05", 2));
  // Bytes come back signed: 0xC8 is 200, read as 200 - 256 = -56. Offsets past the end, negative
  // offsets and missing files all give 0.
  EXPECT_EQ(PeekFileByte("bytes.bin", 0), -56);
  EXPECT_EQ(PeekFileByte("bytes.bin", 1), 5);
  EXPECT_EQ(PeekFileByte("bytes.bin", 2), 0);
  EXPECT_EQ(PeekFileByte("bytes.bin", -1), 0);
  EXPECT_EQ(PeekFileByte("none.bin", 0), 0);
  // Only the low eight bits are stored, so 0x17F writes 0x7F.
  PokeFileByte("bytes.bin", 1, 0x17F);
  PokeFileByte("bytes.bin", 2, 1);  // outside: nothing
  EXPECT_EQ(ReadBytes("bytes.bin"), std::string("\xC8\x7F", 2));
}

TEST_F(NamedFilesTest, MakeEmptyAndRemoveFiles) {
  WriteBytes("full.txt", "contents");
  EXPECT_EQ(MakeEmptyFile("full.txt"), 1);
  EXPECT_EQ(fs::file_size("full.txt"), 0u);
  // Folders along the path are not made, so the call gives 0.
  EXPECT_EQ(MakeEmptyFile("no\\such\\folder.txt"), 0);
  RemoveFile("full.txt");
  EXPECT_FALSE(fs::exists("full.txt"));
}

TEST_F(NamedFilesTest, RemoveFolderDeletesTheTreeButNothingALinkLeadsTo) {
  fs::create_directories("victim/keep");
  WriteBytes("victim/keep/data.txt", "safe");
  fs::create_directories("tree/a/b");
  WriteBytes("tree/a/b/f.txt", "x");
  // Links inside the tree point at the victim folder and at a file within it; the removal takes
  // the links and leaves their targets untouched.
  fs::create_directory_symlink(fs::absolute("victim"), "tree/a/to-victim");
  fs::create_symlink(fs::absolute("victim/keep/data.txt"), "tree/file-link");
  // MakeFolder gives 0 for a folder that already exists.
  EXPECT_EQ(MakeFolder("tree"), 0);  // exists
  EXPECT_EQ(RemoveFolder("tree"), 1);
  EXPECT_FALSE(fs::exists("tree"));
  EXPECT_EQ(ReadBytes("victim/keep/data.txt"), "safe");
  EXPECT_EQ(RemoveFolder("tree"), 0);
  WriteBytes("plain.txt", "p");
  // RemoveFolder leaves a plain file in place.
  RemoveFolder("plain.txt");
  EXPECT_TRUE(fs::exists("plain.txt"));
  EXPECT_EQ(MakeFolder("made"), 1);
  EXPECT_TRUE(fs::is_directory("made"));
}

}  // namespace
}  // namespace vanta::test
