// The console on the screen: what each print command draws, where the cursor goes, and the
// scroll when a line passes the bottom of the window.
#include <climits>
#include <string>

#include "tests/text/text_fixture.h"

namespace vanta::test {
namespace {

class ConsoleTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    Blank("Liberation Sans", 20);
    ClearConsole();
  }
  // The screen with `text` drawn at (x, y) by the text module alone.
  static Screen Expected(int x, int y, const char* text) {
    ClearDisplay(0, 0, 0);
    TextAt(x, y, text);
    return ReadScreen();
  }
};

TEST_F(ConsoleTest, EachPrintCommandDrawsItsText) {
  const struct {
    void (*print)();
    const char* text;
    bool newLine;
  } cases[] = {
      {[] { PrintFloat(0.1); }, "0.1", true},
      {[] { PrintFloat(1e20); }, "1e+20", true},
      {[] { PrintFloatNoNewLine(-2.5); }, "-2.5", false},
      {[] { PrintInteger(-1); }, "-1", true},
      {[] { PrintInteger(LLONG_MIN); }, "-9223372036854775808", true},
      {[] { PrintIntegerNoNewLine(42); }, "42", false},
      {[] { PrintText("words"); }, "words", true},
      {[] { PrintTextNoNewLine("more"); }, "more", false},
      {[] { PrintText(nullptr); }, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ClearConsole();
    SetConsoleCursor(30, 40);
    c.print();
    const Screen printed = ReadScreen();
    const CoreData& d = *GetCoreData();
    EXPECT_EQ(d.TextCursorX, c.newLine ? 0 : 30 + TextWidth(c.text));
    EXPECT_EQ(d.TextCursorY, c.newLine ? 40 + 20 : 40);
    EXPECT_EQ(printed.pixels, Expected(30, 40, c.text).pixels);
  }
}

TEST_F(ConsoleTest, PrintingPastTheBottomScrollsTheConsoleUp) {
  // Cells are 20 pixels: 24 lines fill the 480-pixel window. After 40 lines the last 23 show,
  // the newest on the line above the bottom one, which waits empty for the next print.
  for (int i = 0; i < 40; ++i) PrintText(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(GetCoreData()->TextCursorY, 460);
  EXPECT_EQ(GetCoreData()->TextCursorX, 0);
  const Screen scrolled = ReadScreen();
  ClearDisplay(0, 0, 0);
  for (int row = 0; row < 23; ++row) TextAt(0, row * 20, ("line " + std::to_string(17 + row)).c_str());
  EXPECT_EQ(scrolled.pixels, ReadScreen().pixels);
}

TEST_F(ConsoleTest, ClearingEmptiesTheScreenAndHomesTheCursor) {
  PrintText("something");
  SetConsoleCursor(100, 100);
  ClearConsole();
  EXPECT_EQ(GetCoreData()->TextCursorX, 0);
  EXPECT_EQ(GetCoreData()->TextCursorY, 0);
  EXPECT_TRUE(InkBox(ReadScreen(), 0).empty());
}

TEST_F(ConsoleTest, ThePrintServiceIsTheConsole) {
  ASSERT_NE(GetCoreData()->PrintService, nullptr);
  GetCoreData()->PrintService("service", 1);
  EXPECT_EQ(GetCoreData()->TextCursorY, 20);
  EXPECT_FALSE(InkBox(ReadScreen(), 0).empty());
}

}  // namespace
}  // namespace vanta::test
