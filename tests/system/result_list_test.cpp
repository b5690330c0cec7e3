// Reading the result list after a real enumeration fills it, and the checks in their order.
#include <filesystem>
#include <fstream>

#include "engine/file/module.h"
#include "tests/system/system_fixture.h"

namespace vanta::test {
namespace {

namespace fs = std::filesystem;

class ResultListTest : public SystemTest {
 protected:
  fs::path previous;
  fs::path folder;
  // Each test gets a fresh temporary folder with file1 to file8 and makes it the working directory
  // before enumerating, so the list holds exactly ten entries.
  void SetUp() override {
    SystemTest::SetUp();
    char pattern[] = "/tmp/vanta-list-XXXXXX";
    folder = mkdtemp(pattern);
    previous = fs::current_path();
    fs::current_path(folder);
    for (int i = 1; i <= 8; ++i) std::ofstream("file" + std::to_string(i));
    ListFolderEntries();  // ".", ".." and eight files
  }
  // The previous working directory is restored before the folder is removed.
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
    SystemTest::TearDown();
  }
  // Clears the error slot, runs one read and returns the code it raised, so each check sees only
  // its own error.
  int Raised(void (*read)()) {
    slot = 0;
    read();
    return slot;
  }
};

TEST_F(ResultListTest, EntriesAreReadOneBased) {
  EXPECT_EQ(ResultListQuantity(), 10);
  // Entries count from 1: entry 1 is "." and entry 10 is the last of the ten. Passing the previous
  // text lets the call free it.
  char* text = ResultListText(nullptr, 1);
  EXPECT_STREQ(text, ".");
  text = ResultListText(text, 10);
  EXPECT_STREQ(text, "file8");
  ReleaseText(text);
  EXPECT_EQ(ResultListValueA(2), 1);
  EXPECT_EQ(ResultListValueA(3), 0);
  EXPECT_EQ(slot, 0);
}

TEST_F(ResultListTest, ChecksComeInTheirOrder) {
  // Index 11 on a ten-entry list gives 9002, but both index 0 and index 100000 give 9001.
  EXPECT_EQ(Raised([] { ReleaseText(ResultListText(nullptr, 11)); }), 9002);
  EXPECT_EQ(Raised([] { ReleaseText(ResultListText(nullptr, 0)); }), 9001);
  EXPECT_EQ(Raised([] { ResultListValueB(100000); }), 9001);
  char* kept = ResultListText(nullptr, 1);
  // A failed read still frees the text passed in and returns null, so kept must not be used or
  // freed again.
  EXPECT_EQ(ResultListText(kept, 11), nullptr);  // the previous text is freed

  // Clearing the texts flag by hand makes a text read raise 9003 although the texts are still
  // there.
  GetCoreData()->ResultListHasTexts = 0;
  EXPECT_EQ(Raised([] { ReleaseText(ResultListText(nullptr, 1)); }), 9003);
  // ListDrives fills only texts, so a value read raises 9004. After EmptyResultList any read
  // raises 9005, and entry 0 is reset to -1 and "".
  ListDrives();  // texts only
  EXPECT_EQ(Raised([] { ResultListValueD(1); }), 9004);
  EmptyResultList();
  EXPECT_EQ(Raised([] { ResultListValueA(1); }), 9005);
  EXPECT_EQ(ResultListQuantity(), 0);
  const CoreData& d = *GetCoreData();
  EXPECT_EQ(d.ResultListEntries[0].values[0], -1);
  EXPECT_STREQ(d.ResultListEntries[0].text, "");
}

}  // namespace
}  // namespace vanta::test
