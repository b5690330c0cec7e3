// The font settings, their queries and rebuilds, and the font list against fontconfig's own.
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/memory_service.h"
#include "engine/text/text_state.h"
#include "tests/text/text_fixture.h"

namespace vanta::test {
namespace {

TEST_F(TextTest, SettingsStartAsTheEngineLeavesThemAndAnswerTheirQueries) {
  // Each TextFont result is passed into the next call, and only the last one is freed with
  // core::Free.
  char* face = TextFont(nullptr);
  EXPECT_STREQ(face, "Fixedsys");  // the engine selects it when it opens
  EXPECT_EQ(TextSize(), 12u);
  EXPECT_EQ(TextStyle(), 0);
  EXPECT_EQ(TextBackgroundType(), 0);
  // The style codes act as bits: italic is 1, bold is 2 and bold italic is 3, their sum.
  const struct {
    void (*style)();
    int expected;
  } styles[] = {{SetTextToBold, 2}, {SetTextToItalic, 1}, {SetTextToBoldItalic, 3},
                {SetTextToNormal, 0}};
  for (const auto& s : styles) {
    s.style();
    EXPECT_EQ(TextStyle(), s.expected);
  }
  SetTextFont("Arial");
  face = TextFont(face);
  EXPECT_STREQ(face, "Arial");
  core::Free(face);
}

TEST_F(TextTest, SizesAreCappedAndAnUnchangedSizeDoesNotRebuild) {
  // Any size above 100 is stored as 100.
  SetTextSize(150);
  EXPECT_EQ(TextSize(), 100u);
  // rebuilds counts atlas rebuilds: setting the size already in place adds none, and a new size
  // adds one.
  const std::uint64_t builds = text::State().rebuilds;
  SetTextSize(100);
  EXPECT_EQ(text::State().rebuilds, builds);
  SetTextSize(10);
  EXPECT_EQ(text::State().rebuilds, builds + 1);
  SetTextSize(0xFFFFFFFFu);  // compared unsigned: the cap again
  EXPECT_EQ(TextSize(), 100u);
}

TEST_F(TextTest, AFaceNameKeepsItsFirstSeventyNineCharacters) {
  const std::string longName(300, 'q');
  SetTextFont(longName.c_str());
  char* face = TextFont(nullptr);
  // A 300-character name keeps only its first 79 characters.
  EXPECT_EQ(std::string(face), longName.substr(0, 79));
  core::Free(face);
  EXPECT_GT(TextWidth("still drawn"), 0);  // an unknown face falls back to a local one
}

TEST_F(TextTest, TheColourCommandPacksItsChannels) {
  // Each channel is cut to 8 bits and packed as 0xAARRGGBB: 0x1FF for red becomes 0xFF.
  SetTextColour(0x80, 0x1FF, 0x12, 0x34);
  EXPECT_EQ(text::State().settings.foreground, 0x80FF1234u);
  const std::uint64_t builds = text::State().rebuilds;
  SetTextColour(255, 1, 2, 3);
  // A colour change does not rebuild the atlas.
  EXPECT_EQ(text::State().rebuilds, builds);
}

TEST_F(TextTest, ACharacterSetSwitchesTheSizeToPointsOnceRemembered) {
  SetTextFont("Liberation Sans");
  SetTextSize(12);
  EXPECT_EQ(TextHeight("A"), 12);  // a cell height of 12 pixels
  // Character set 161 keeps the size as 12 pixels; only set 0 changes how it is read.
  SetTextFont("Liberation Sans", 161);
  EXPECT_EQ(TextHeight("A"), 12);
  SetTextFont("Liberation Sans", 0);
  // 12 points at 96 dots per inch is a character height of 16 pixels: the cell is taller.
  EXPECT_GT(TextHeight("A"), 16);
  EXPECT_FALSE(text::State().settings.doubleByte);
  SetTextFont("Liberation Sans", 128);
  EXPECT_TRUE(text::State().settings.doubleByte);
}

TEST_F(TextTest, ListFontsGivesTheFamiliesFontconfigLists) {
  std::set<std::string> expected;
  FILE* list = popen("fc-list : family", "r");
  ASSERT_NE(list, nullptr);
  char line[512];
  while (std::fgets(line, sizeof line, list)) {
    std::string family(line);
    // A line can list several comma-separated names; only the text before the first comma or the
    // newline is kept.
    family = family.substr(0, family.find_first_of(",\n"));
    if (!family.empty()) expected.insert(family);
  }
  pclose(list);
  ListFonts();
  const CoreData& d = *GetCoreData();
  // ListFonts fills the result list with texts and no values.
  ASSERT_EQ(d.ResultListValid, 1);
  EXPECT_EQ(d.ResultListHasTexts, 1);
  EXPECT_EQ(d.ResultListHasValues, 0);
  std::set<std::string> listed;
  for (int i = 0; i < d.ResultListCount; ++i) listed.insert(d.ResultListEntries[i].text);
  EXPECT_EQ(listed, expected);
  // Matching counts show that ListFonts lists no family twice.
  EXPECT_EQ(static_cast<std::size_t>(d.ResultListCount), expected.size());
}

}  // namespace
}  // namespace vanta::test
