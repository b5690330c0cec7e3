// Line input and the typed key, fed by real key events through the window.
#include <deque>
#include <functional>

#include "engine/core/memory_service.h"
#include "engine/core/module_table.h"
#include "tests/core/sdl_events.h"
#include "tests/text/text_fixture.h"

namespace vanta::test {
namespace {

// Steps run one per message pass (from the music update hook), so input can arrive while
// InputText waits.
std::deque<std::function<void()>>& Script() {
  static std::deque<std::function<void()>> steps;
  return steps;
}

class InputTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    Script().clear();
    core::Modules().frame.MusicUpdate = [] {
      if (Script().empty()) return;
      auto step = std::move(Script().front());
      Script().pop_front();
      step();
    };
    Blank("Liberation Sans", 20);
    ClearConsole();
  }
  void TearDown() override {
    Script().clear();
    TextTest::TearDown();
  }
  static void Press(SDL_Scancode scancode, SDL_Keycode key) {
    PushKey(true, scancode, key);
    PushKey(false, scancode, key);
  }
  static void Type(const char* text) { PushText(text); }
  static std::string Input() {
    char* line = InputText(nullptr);
    std::string text = line ? line : "<null>";
    core::Free(line);
    return text;
  }
};

TEST_F(InputTest, TypedTextIsReturnedWithBackspacesApplied) {
  Type("ab");
  Press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  Type("c");
  Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  SetConsoleCursor(10, 30);
  EXPECT_EQ(Input(), "ac");
  EXPECT_EQ(GetCoreData()->TextCursorX, 0);
  EXPECT_EQ(GetCoreData()->TextCursorY, 50);
  // What stays on the screen is the line as it was entered.
  const Screen entered = ReadScreen();
  ClearDisplay(0, 0, 0);
  TextAt(10, 30, "ac");
  EXPECT_EQ(entered.pixels, ReadScreen().pixels);
}

TEST_F(InputTest, BackspaceOnAnEmptyLineLeavesItEmpty) {
  Press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  Press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  Type("x");
  Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);  // Escape ends the line too
  GetCoreData()->EscapeEnabled = 0;
  EXPECT_EQ(Input(), "x");
}

TEST_F(InputTest, AnEntryBufferEmptiedMidLineNeverShrinksAnEmptyLine) {
  Type("a");
  Press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  // Once the line has shown "a" and then nothing again (the backspace was read), the entry
  // buffer is emptied; on the next pass new typing arrives.
  bool shownA = false, emptied = false;
  std::function<void()> step = [&] {
    const int cursor = GetCoreData()->TextCursorX;
    shownA = shownA || cursor > 0;
    if (emptied) {
      PushText("z");
      PushKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN);
      return;
    }
    if (shownA && cursor == 0) {
      ClearEntryBuffer();
      emptied = true;
    }
    Script().push_back(step);
  };
  Script() = {step};
  EXPECT_EQ(Input(), "z");
  EXPECT_TRUE(emptied);
}

TEST_F(InputTest, NumbersAreReadFromTheLine) {
  Type("-1234567890123x");
  Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(InputInteger(), -1234567890123LL);
  Type("2.5e2");
  Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_DOUBLE_EQ(InputFloat(), 250.0);
  Type("none");
  Press(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(InputInteger(), 0);
}

TEST_F(InputTest, InkeyHoldsTheCharacterOfTheKeyDown) {
  char* key = Inkey(nullptr);
  EXPECT_STREQ(key, "");
  PushKey(true, SDL_SCANCODE_Q, SDLK_q);
  Type("q");
  ProcessMessages();
  key = Inkey(key);
  EXPECT_STREQ(key, "q");
  PushKey(false, SDL_SCANCODE_Q, SDLK_q);
  ProcessMessages();
  key = Inkey(key);
  EXPECT_STREQ(key, "");
  core::Free(key);
}

}  // namespace
}  // namespace vanta::test
