// Questions about modes and adapters, and the result lists of display modes and graphics cards.
#include <cstring>
#include <set>
#include <string>
#include <tuple>

#include "tests/display/display_fixture.h"

namespace vanta::test {
namespace {

// Each entry of the list that ListDisplayModes fills holds width, height and depth in
// values[0..2], and a text built from them as "WxHxD". The set gathers the triples so that a mode
// listed twice fails the test.
TEST_F(DisplayTest, ListDisplayModesListsEachSizeAndDepthOnceAboveEightBits) {
  Open();
  ListDisplayModes();
  const CoreData& d = *GetCoreData();
  ASSERT_GT(d.ResultListCount, 0);
  EXPECT_EQ(d.ResultListValid, 1);
  EXPECT_EQ(d.ResultListHasValues, 1);
  EXPECT_EQ(d.ResultListHasTexts, 1);
  std::set<std::tuple<int, int, int>> seen;
  for (int i = 0; i < d.ResultListCount; ++i) {
    const ResultListEntry& e = d.ResultListEntries[i];
    const int width = e.values[0], height = e.values[1], depth = e.values[2];
    SCOPED_TRACE(e.text);
    EXPECT_EQ(std::string(e.text),
              std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth));
    EXPECT_TRUE(depth == 16 || depth == 32);
    // insert sets .second to false when the triple is already present, so any repeated mode fails
    // here.
    EXPECT_TRUE(seen.insert({width, height, depth}).second);
    EXPECT_EQ(CheckDisplayMode(width, height, depth), 1);
    // Depth 24 is refused even at a size that is listed at 16 or 32 bits.
    EXPECT_EQ(CheckDisplayMode(width, height, 24), 0);
  }
  // 640x480x32 is the mode the fixture opens with, so it has to be among the listed modes.
  EXPECT_TRUE(seen.count({640, 480, 32}));
}

// DisplayModeDescription writes "W x H x D" with spaces, unlike the "WxHxD" texts of the result
// list.
TEST_F(DisplayTest, DisplayModeDescriptionsFitTheirBuffer) {
  Open();
  const int count = DisplayModeCount();
  ASSERT_GT(count, 0);
  char text[64];
  std::set<std::string> descriptions;
  for (int i = 0; i < count; ++i) {
    DisplayModeDescription(i, text, sizeof text);
    descriptions.insert(text);
  }
  EXPECT_TRUE(descriptions.count("640 x 480 x 32"));

  char small[8];
  std::memset(small, '#', sizeof small);
  // A size of 5 leaves room for four characters and the terminating zero, so strlen is 4 and
  // small[5] keeps its '#'.
  DisplayModeDescription(0, small, 5);
  EXPECT_EQ(std::strlen(small), 4u);
  EXPECT_EQ(small[5], '#');  // nothing written past the given size
  std::strcpy(text, "kept");
  // Indices count and -1 both fall outside 0..count-1, and the buffer has to keep "kept" after
  // each of them.
  DisplayModeDescription(count, text, sizeof text);
  DisplayModeDescription(-1, text, sizeof text);
  EXPECT_STREQ(text, "kept");
}

TEST_F(DisplayTest, GraphicsCardsAreListedByName) {
  Open();
  ASSERT_GE(AdapterCount(), 1);
  // The block returned here is handed back through MemoryService at the end of the test.
  char* name = CurrentCardName(nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_GT(std::strlen(name), 0u);
  name = CurrentCardName(name);  // the previous text is freed

  ListGraphicsCards();
  const CoreData& d = *GetCoreData();
  EXPECT_EQ(d.ResultListCount, AdapterCount());
  EXPECT_EQ(d.ResultListHasValues, 0);
  EXPECT_EQ(d.ResultListHasTexts, 1);
  EXPECT_EQ(d.ResultListValid, 1);
  // The first entry of the card list has the same text as the current card's name.
  EXPECT_STREQ(d.ResultListEntries[0].text, name);
  void* block = name;
  // The last name's block goes to MemoryService by address, with a size of 0.
  GetCoreData()->MemoryService(&block, 0);
}

TEST_F(DisplayTest, QueriesAboutTheRunningDisplay) {
  Open();
  EXPECT_EQ(HardwareDevice(), 1);
  // The flag is reported once: the first query returns 1 and the second returns 0, so reading it
  // also clears it.
  GetCoreData()->WindowActivated = 1;
  EXPECT_EQ(WindowWasActivated(), 1);
  EXPECT_EQ(WindowWasActivated(), 0);
}

}  // namespace
}  // namespace vanta::test
