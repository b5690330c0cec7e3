// The window procedure, driven by real SDL events through the engine's message pump.
#include <cstring>

#include "tests/core/engine_fixture.h"
#include "tests/core/sdl_events.h"

namespace vanta::test {
namespace {

// Pushing alone only queues the SDL event; the pump then runs the window procedure, so state read
// right after this call already holds the typed text.
void TypeText(const std::string& text) {
  PushText(text);
  PumpMessages();
}

// The buffer starts at 32 bytes and keeps 29 characters there, while the 30th character doubles it
// to 64 with the earlier text kept in front of the new one.
TEST_F(EngineTest, TypedCharactersCollectInTheEntryBufferWhichGrowsByDoubling) {
  Open();
  TypeText(std::string(29, 'a'));  // 29 characters fit the first 32 bytes
  const core::WindowState& w = core::State().window;
  EXPECT_EQ(w.entryCapacity, 32u);
  TypeText("b");
  EXPECT_EQ(w.entryCapacity, 64u);
  EXPECT_STREQ(GetCoreData()->EntryBuffer, std::string(29, 'a').append("b").c_str());
  EXPECT_EQ(w.lastChar, 'b');

  TypeText("\xC3\xA9");  // "é" arrives as its single byte
  // Index 30 is the slot right after the 29 'a's and the 'b', so the two UTF-8 bytes took one
  // place in the buffer.
  EXPECT_EQ(static_cast<unsigned char>(GetCoreData()->EntryBuffer[30]), 0xE9);

  ClearEntryBuffer();
  // After clearing, typing starts again at the front of the buffer, not after the old text.
  TypeText("x");
  EXPECT_STREQ(GetCoreData()->EntryBuffer, "x");
}

// A program may close the engine after quitting and open it again: the new session pumps.
TEST_F(EngineTest, ASessionOpenedAfterAQuitStillReceivesMessages) {
  Open();
  ShowExitMessage();
  EXPECT_EQ(PumpMessages(), 1);
  // Once a quit is seen, every further pump returns 1; closing and opening again starts a session
  // whose pump returns 0.
  CloseEngine();
  Open();
  TypeText("z");
  EXPECT_EQ(PumpMessages(), 0);
  EXPECT_EQ(core::State().window.lastChar, 'z');
}

TEST_F(EngineTest, KeysAreRecordedAndReleaseForgetsThem) {
  Open();
  PushKey(true, SDL_SCANCODE_A, SDLK_a);
  PushText("a");
  PumpMessages();
  // 0x41 is the Windows virtual-key code for A, taken from the key event, while lastChar comes
  // from the text event.
  EXPECT_EQ(core::State().window.keyDown, 0x41);
  EXPECT_EQ(core::State().window.lastChar, 'a');
  PushKey(false, SDL_SCANCODE_A, SDLK_a);
  PumpMessages();
  // Release clears keyDown and lastChar, but typedChar still holds the last typed character.
  EXPECT_EQ(core::State().window.keyDown, 0);
  EXPECT_EQ(core::State().window.lastChar, 0);
  EXPECT_EQ(core::State().window.typedChar, 'a');
}

// Pass 0 has Escape disabled and pass 1 enabled; only the pump result follows the flag, while
// keyDown and the run state are set in both passes.
TEST_F(EngineTest, EscapeQuitsUnlessDisabledAndAlwaysWritesTheRunState) {
  for (int enabled : {0, 1}) {
    SCOPED_TRACE(enabled);
    Open();
    std::int32_t runState = 0;
    SetRunStateAddress(&runState);
    GetCoreData()->EscapeEnabled = static_cast<std::uint8_t>(enabled);
    PushKey(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(PumpMessages(), enabled);
    EXPECT_EQ(core::State().window.keyDown, win::VK_ESCAPE);
    EXPECT_EQ(runState, 1);
    EXPECT_EQ(PumpMessages(), enabled);  // quit, once seen, stays
    // The address is cleared before the iteration ends so the engine keeps no pointer to the
    // loop-local runState.
    SetRunStateAddress(nullptr);
    CloseEngine();
  }
}

TEST_F(EngineTest, ClosingTheWindowQuitsButLeavesTheWindowUp) {
  Open();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PumpMessages();
  // The first pump handles the close event; the second still returning 1 shows the quit stays
  // recorded.
  EXPECT_EQ(PumpMessages(), 1);
  EXPECT_TRUE(win::IsWindow(core::MainWindow()));
  EXPECT_TRUE(win::IsWindowVisible(core::MainWindow()));
  EXPECT_EQ(core::State().window.quitRequested, 1);
}

TEST_F(EngineTest, MousePositionIsScaledToTheRequestedWindowSize) {
  Open();
  // The window is shrunk to 320 × 240 while the requested size stays 640 × 480, so positions scale
  // by 640 / 320 = 2: (100, 60) becomes (200, 120).
  win::SetWindowPosition(core::MainWindow(), 0, 0, 320, 240, true);
  PushMouseMotion(100, 60);
  PumpMessages();
  EXPECT_EQ(GetCoreData()->MouseX, 200);
  EXPECT_EQ(GetCoreData()->MouseY, 120);
}

TEST_F(EngineTest, ButtonReleaseTogglesItsBit) {
  Open();
  PushMouseButton(true, SDL_BUTTON_LEFT, 5, 5);
  PushMouseButton(true, SDL_BUTTON_RIGHT, 5, 5);
  PumpMessages();
  // Left is bit 1 and right is bit 2, so both held give 3.
  EXPECT_EQ(GetCoreData()->MouseButtons, 3);
  PushMouseButton(false, SDL_BUTTON_LEFT, 5, 5);
  PumpMessages();
  EXPECT_EQ(GetCoreData()->MouseButtons, 2);
  PushMouseButton(false, SDL_BUTTON_LEFT, 5, 5);  // a release whose press was not seen
  PumpMessages();
  // Releasing left again flips bit 1 back on: 2 becomes 3.
  EXPECT_EQ(GetCoreData()->MouseButtons, 3);
}

TEST_F(EngineTest, ActivationIsRecorded) {
  Open();
  // Zeroing first means the 1 can only come from the focus event.
  GetCoreData()->WindowActivated = 0;
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PumpMessages();
  EXPECT_EQ(GetCoreData()->WindowActivated, 1);
}

TEST_F(EngineTest, AParentWindowTextIsConsumedAndTheCaptionStays) {
  Open();
  win::Window window = core::MainWindow();
  win::SetWindowText(window, "Game");
  struct Case {
    const char* text;
    std::int32_t parent;
    const char* caption;
  };
  // The cases run in order on one window, so each case starts from the previous one's caption and
  // parent: case 2 keeps the caption "PARENT|" left by case 1, and case 3 still reads 4660 from
  // case 2.
  for (const Case c : {Case{"PARENT|", 0, "PARENT|"}, Case{"parent|4660", 4660, "PARENT|"},
                       Case{"PARENT|99", 4660, "PARENT|99"}}) {
    SCOPED_TRACE(c.text);
    win::SetWindowText(window, c.text);
    EXPECT_EQ(GetCoreData()->ParentWindow, c.parent);
    EXPECT_EQ(win::GetWindowText(window), c.caption);
  }
}

TEST(ParentWindowNumber, LeadingDigitsWithSignAreRead) {
  struct Case {
    const char* text;
    std::int32_t parent;
  };
  // Sign and leading digits are read up to the first other character ("-12x" gives -12), no digits
  // give 0, and a number past the 32-bit range gives 2147483647.
  for (const Case c : {Case{"PARENT|-12x", -12}, Case{"PARENT|abc", 0},
                       Case{"PARENT|99999999999", 2147483647}}) {
    SCOPED_TRACE(c.text);
    // Each case wires and opens a fresh engine, so no parent value carries over between cases.
    WireModules();
    std::int32_t slot = 0;
    SetErrorSlot(&slot);
    ASSERT_EQ(OpenEngine(0, 64, 48, 32, nullptr, ""), 0);
    win::SetWindowText(core::MainWindow(), c.text);
    EXPECT_EQ(GetCoreData()->ParentWindow, c.parent);
    CloseEngine();
  }
}

TEST_F(EngineTest, CursorServiceSelectsLoadedCursors) {
  Open();
  const core::WindowState& w = core::State().window;
  EXPECT_EQ(win::GetCursor(), w.arrowCursor);
  // Index 0 selects the arrow and 1 the busy cursor; an index with no loaded cursor leaves none
  // selected.
  GetCoreData()->CursorService(1);
  EXPECT_EQ(win::GetCursor(), w.busyCursor);
  GetCoreData()->CursorService(7);  // no pointer7.cur here: no cursor
  EXPECT_EQ(win::GetCursor(), nullptr);
  GetCoreData()->CursorService(0);
  EXPECT_EQ(win::GetCursor(), w.arrowCursor);
}

}  // namespace
}  // namespace vanta::test
