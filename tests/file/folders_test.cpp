// The current folder, listings into the result list and through PrintService, the folder search
// and the drive stand-ins.
#include <algorithm>
#include <vector>

#include "tests/file/file_fixture.h"

namespace vanta::test {
namespace {

// FoldersTest extends FileTest with a capture of every line sent through PrintService and with a
// snapshot of the core's result list, so listings can be compared as plain vectors.
class FoldersTest : public FileTest {
 protected:
  static std::vector<std::string>& Printed() {
    // The lines live in a function-local static so that the captureless lambda given to
    // PrintService can reach them without capturing the fixture.
    static std::vector<std::string> lines;
    return lines;
  }
  void SetUp() override {
    FileTest::SetUp();
    // The static outlives each test, so it is emptied here; without this, lines printed by an
    // earlier test would appear in this one's capture.
    Printed().clear();
    GetCoreData()->PrintService = [](const char* text, int) { Printed().push_back(text); };
  }
  void TearDown() override {
    // PrintService is cleared before the base TearDown so no later test is left with this
    // fixture's lambda.
    GetCoreData()->PrintService = nullptr;
    FileTest::TearDown();
  }

  // Pairs each entry's text with its first value; in a folder listing that value is 1 for a folder
  // and 0 for a file, as in {"dir", 1}.
  std::vector<std::pair<std::string, int>> ResultList() const {
    const CoreData& d = *GetCoreData();
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 0; i < d.ResultListCount; ++i)
      entries.emplace_back(d.ResultListEntries[i].text, d.ResultListEntries[i].values[0]);
    return entries;
  }
};

TEST_F(FoldersTest, CurrentFolderChangesAndRefusesMissingPaths) {
  fs::create_directory("sub");
  SetCurrentFolder("sub");
  EXPECT_EQ(Take(CurrentFolder(nullptr)), (folder / "sub").string());
  // A backslash is accepted as the separator, so "..\\" climbs back from sub to the test's folder.
  SetCurrentFolder("..\\");
  EXPECT_EQ(Take(CurrentFolder(nullptr)), folder.string());
  EXPECT_EQ(slot, 0);
  // A missing path leaves 8003 in the slot, and the slot is reset so that the null case is shown
  // to raise the same value on its own.
  SetCurrentFolder("nowhere");
  EXPECT_EQ(slot, 8003);
  slot = 0;
  SetCurrentFolder(nullptr);
  EXPECT_EQ(slot, 8003);
}

TEST_F(FoldersTest, ListingsNameEveryEntryWithFoldersMarked) {
  WriteBytes("b.txt", "b");
  WriteBytes("a.txt", "a");
  fs::create_directory("dir");
  ListFolderEntries();
  const std::vector<std::pair<std::string, int>> expected = {
      {".", 1}, {"..", 1}, {"a.txt", 0}, {"b.txt", 0}, {"dir", 1}};
  EXPECT_EQ(ResultList(), expected);
  const CoreData& d = *GetCoreData();
  EXPECT_EQ(d.ResultListValid, 1);
  EXPECT_EQ(d.ResultListHasValues, 1);
  EXPECT_EQ(d.ResultListHasTexts, 1);
  // Listing does not start a folder search, so the found entry still reports -1.
  EXPECT_EQ(FoundEntryKind(), -1);

  PrintFolderListing();
  // The printed form is the folder followed by a colon, then each entry in the same order as the
  // list, with folders prefixed by "<dir>".
  const std::vector<std::string> printed = {folder.string() + ":", "<dir>.", "<dir>..",
                                            "a.txt", "b.txt", "<dir>dir"};
  EXPECT_EQ(Printed(), printed);
}

TEST_F(FoldersTest, SearchWalksEntriesAndRaisesAfterTheLast) {
  EXPECT_EQ(FoundEntryKind(), -1);
  EXPECT_EQ(Take(FoundEntryName(nullptr)), "");
  NextFolderEntry();  // no search: nothing
  EXPECT_EQ(slot, 0);
  WriteBytes("only.txt", "x");
  StartFolderSearch();
  std::vector<std::pair<std::string, int>> seen;
  // A kind of -1 marks that the search has run past its last entry, which ends the walk.
  while (FoundEntryKind() != -1) {
    seen.emplace_back(Take(FoundEntryName(nullptr)), FoundEntryKind());
    EXPECT_EQ(Take(FoundEntryModified(nullptr)).size(), 24u);
    EXPECT_EQ(Take(FoundEntryCreated(nullptr)).size(), 24u);
    NextFolderEntry();
  }
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{".", 1}, {"..", 1}, {"only.txt", 0}}));
  // Once the walk has ended, the name of the last entry reached can still be read.
  EXPECT_EQ(Take(FoundEntryName(nullptr)), "only.txt");  // the entry reached last
  EXPECT_EQ(slot, 0);
  NextFolderEntry();
  // Stepping on after the end raises 8002, while the same call made before any search raised
  // nothing.
  EXPECT_EQ(slot, 8002);
}

TEST_F(FoldersTest, DrivesAreMountPointsWithTheRootFirst) {
  ListDrives();
  const auto drives = ResultList();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.front().first, "/");
  // Drives are listed as texts only, with no values.
  EXPECT_EQ(GetCoreData()->ResultListHasValues, 0);
  PrintDriveList();
  ASSERT_EQ(Printed().size(), drives.size());
  EXPECT_EQ(Printed().front(), "/");
}

TEST_F(FoldersTest, ProgramAndSystemFolders) {
  EXPECT_EQ(Take(ProgramFileName(nullptr)), fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(Take(WindowsFolder(nullptr)), "/");
}

}  // namespace
}  // namespace vanta::test
