// Keyboard commands fed by real SDL key events.
#include <string>

#include "platform/win/win.h"
#include "tests/input/input_fixture.h"

namespace vanta::test {
namespace {

// key is the SDL scancode pushed; scanCode is the code KeyState and ScanCode answer with.
struct KeyCase {
  SDL_Scancode key;
  int scanCode;
  int (*command)();  // the named command that answers for the key, or null
};

// Left and right Control share ControlKey, and both Shifts share ShiftKey. Right-hand and keypad
// keys here use codes 128 above their counterparts, as RCTRL 157 against LCTRL 29 and KP_ENTER 156
// against RETURN 28.
const KeyCase kKeys[] = {
    {SDL_SCANCODE_UP, 200, UpKey},          {SDL_SCANCODE_DOWN, 208, DownKey},
    {SDL_SCANCODE_LEFT, 203, LeftKey},      {SDL_SCANCODE_RIGHT, 205, RightKey},
    {SDL_SCANCODE_LCTRL, 29, ControlKey},   {SDL_SCANCODE_RCTRL, 157, ControlKey},
    {SDL_SCANCODE_LSHIFT, 42, ShiftKey},    {SDL_SCANCODE_RSHIFT, 54, ShiftKey},
    {SDL_SCANCODE_SPACE, 57, SpaceKey},     {SDL_SCANCODE_ESCAPE, 1, EscapeKey},
    {SDL_SCANCODE_RETURN, 28, ReturnKey},   {SDL_SCANCODE_KP_ENTER, 156, nullptr},
    {SDL_SCANCODE_A, 30, nullptr},          {SDL_SCANCODE_KP_8, 72, nullptr},
    {SDL_SCANCODE_PAUSE, 197, nullptr},     {SDL_SCANCODE_NUMLOCKCLEAR, 69, nullptr},
    {SDL_SCANCODE_RALT, 184, nullptr},      {SDL_SCANCODE_DELETE, 211, nullptr},
    {SDL_SCANCODE_KP_DIVIDE, 181, nullptr}, {SDL_SCANCODE_F12, 88, nullptr},
};

// Each key is released before the next is pressed, so ScanCode sees only that key and reads 0 once
// it is up.
TEST_F(InputTest, EachKeyIsDownUnderItsScanCodeUntilReleased) {
  for (const KeyCase& k : kKeys) {
    SCOPED_TRACE(SDL_GetScancodeName(k.key));
    PushKey(true, k.key);
    EXPECT_EQ(KeyState(k.scanCode), 1);
    EXPECT_EQ(ScanCode(), k.scanCode);
    if (k.command) {
      EXPECT_EQ(k.command(), 1);
    }
    PushKey(false, k.key);
    EXPECT_EQ(KeyState(k.scanCode), 0);
    EXPECT_EQ(ScanCode(), 0);
    if (k.command) {
      EXPECT_EQ(k.command(), 0);
    }
  }
}

TEST_F(InputTest, ScanCodeIsTheLowestKeyDownAndKeyStateRefusesOtherCodes) {
  PushKey(true, SDL_SCANCODE_SPACE);
  // With Space (57) and A (30) both held, ScanCode gives the lower code. After A is released it
  // falls back to 57.
  PushKey(true, SDL_SCANCODE_A);
  EXPECT_EQ(ScanCode(), 30);
  EXPECT_EQ(KeyState(57), SpaceKey());
  // KeyState answers only codes 0…255; anything else reads 0.
  for (const int outside : {-1, 256, 100000}) EXPECT_EQ(KeyState(outside), 0);
  PushKey(false, SDL_SCANCODE_A);
  EXPECT_EQ(ScanCode(), 57);
}

TEST_F(InputTest, LosingTheFocusReleasesEveryKey) {
  PushKey(true, SDL_SCANCODE_UP);
  ASSERT_EQ(UpKey(), 1);
  // Losing focus clears every held key. Regaining it restores nothing until a new key-down
  // arrives.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(UpKey(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(UpKey(), 0);  // no key-up came, but the key is not held any more
  PushKey(true, SDL_SCANCODE_UP);
  EXPECT_EQ(UpKey(), 1);
}

TEST_F(InputTest, EntryBufferHoldsTypedTextUntilCleared) {
  char* text = GetEntryBuffer(nullptr);
  // The buffer reads null before any text has been typed.
  EXPECT_EQ(text, nullptr);
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = MainWindowId();
  // The UTF-8 "é" (C3 A9) arrives as one Windows-1252 byte, E9.
  SDL_strlcpy(e.text.text, "h\xC3\xA9llo", sizeof e.text.text);
  SDL_PushEvent(&e);
  ProcessMessages();
  text = GetEntryBuffer(text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), "h\xE9llo");  // Windows-1252
  ClearEntryBuffer();
  text = GetEntryBuffer(text);
  ASSERT_NE(text, nullptr);
  // After ClearEntryBuffer the buffer reads an empty string, not null.
  EXPECT_EQ(std::string(text), "");
  GetEntryBuffer(text);
}

}  // namespace
}  // namespace vanta::test
