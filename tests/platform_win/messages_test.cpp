// Input through real SDL events: keys, typed text, the mouse and window events pushed into SDL's
// queue for a window made by CreateWindow, and the order in which the window procedure sees them.
#include <string>

#include "tests/platform_win/recorder.h"

namespace vanta::win::testing {
namespace {

// Builds a key message's lParam the way the test expects it: a repeat count of 1 in the low word,
// the scan code from bit 16 and the extended flag at bit 24, so KeyBits(0x1E) is 0x001E0001 and
// KeyBits(0x4D, true) is 0x014D0001.
constexpr LParam KeyBits(int scanCode, bool extended = false) {
  return static_cast<LParam>(1u | (static_cast<std::uint32_t>(scanCode) << 16) |
                             (extended ? 1u << 24 : 0u));
}
// Bits 30 and 31 together, the previous-state and transition flags a key-up carries on top of its
// key-down bits.
constexpr LParam kReleased = static_cast<LParam>(0xC0000000u);

using Messages = RecorderWindow;

// Press queues key down, the typed text, then key up; the WM_CHAR comes from the text event, so
// its lParam is just the repeat count 1, not the key's scan-code bits.
TEST_F(Messages, TypingALetterGivesKeyDownThenCharThenKeyUp) {
  Press(SDL_SCANCODE_A, SDLK_a, "a");
  Pump();
  EXPECT_EQ(received,
            (std::vector<Received>{Got(WM_KEYDOWN, 'A', KeyBits(0x1E)), Got(WM_CHAR, 'a', 1),
                                   Got(WM_KEYUP, 'A', KeyBits(0x1E) | kReleased)}));
}

// These presses push no text event, so each character must come from the key and modifiers alone;
// unlike a typed letter, the WM_CHAR here reuses the key-down's lParam.
TEST_F(Messages, KeysThatTypeControlCharactersGetTheirCharacterBeforeTheRelease) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    std::uint16_t modifiers;
    int virtualKey, character;
  };
  for (const Case& c : {Case{SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, VK_RETURN, 13},
                        Case{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, VK_RETURN, 13},
                        Case{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27, 27},
                        Case{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, VK_BACK, 8},
                        Case{SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, VK_TAB, 9},
                        Case{SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, 'C', 3},
                        Case{SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, 'Z', 26}}) {
    // received is cleared per case so each case checks exactly its own three messages.
    SCOPED_TRACE(c.virtualKey);
    received.clear();
    Press(c.scancode, c.keycode, nullptr, c.modifiers);
    Pump();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].message, WM_KEYDOWN);
    EXPECT_EQ(received[0].wParam, static_cast<WParam>(c.virtualKey));
    EXPECT_EQ(received[1], Got(WM_CHAR, c.character, received[0].lParam));
    EXPECT_EQ(received[2].message, WM_KEYUP);
  }
}

// Shift alone gives no character for a letter key; without a text event only Ctrl combinations and
// the control keys above produce a WM_CHAR.
TEST_F(Messages, ALetterWithoutControlTypesNoControlCharacter) {
  Press(SDL_SCANCODE_C, SDLK_c, nullptr, KMOD_LSHIFT);
  Pump();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, WM_KEYDOWN);
  EXPECT_EQ(received[1].message, WM_KEYUP);
}

// Each UTF-8 text event becomes one WM_CHAR per Windows-1252 character; characters with no
// Windows-1252 byte and a truncated sequence yield no messages at all, so the expected list is
// empty.
TEST_F(Messages, TypedTextArrivesAsWindows1252Characters) {
  const struct {
    const char* utf8;
    std::vector<int> characters;
  } cases[] = {{"\xC3\xA9", {0xE9}},      // é
               {"\xE2\x82\xAC", {0x80}},  // €
               {"a\xE2\x82\xAC"
                "b",
                {'a', 0x80, 'b'}},
               {"\xE2\x80\x9Cx\xE2\x80\x9D", {0x93, 'x', 0x94}},  // quotation marks
               {"\xC3\xBF", {0xFF}},                              // ÿ
               {"\xE6\x97\xA5\xF0\x9F\x98\x80", {}},              // no such bytes: dropped
               {"\xC3", {}}};                                     // cut-off sequence
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    received.clear();
    // PushText copies with SDL_strlcpy, so each case must fit the event's text buffer.
    PushText(c.utf8);
    Pump();
    std::vector<int> characters;
    for (const Received& r : received) {
      EXPECT_EQ(r.message, WM_CHAR);
      characters.push_back(static_cast<int>(r.wParam));
    }
    EXPECT_EQ(characters, c.characters);
  }
}

// The extended flag lands in bit 24 through KeyBits; the last two rows show the letter's virtual
// key following the layout's keycode while the digit row keeps the digit for its scancode.
TEST_F(Messages, KeysGetTheirVirtualKeyAndScanCode) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int virtualKey, scanCode;
    bool extended;
  };
  // clang-format off
  const Case cases[] = {
      {SDL_SCANCODE_F1,             SDLK_F1,               0x70,       0x3B, false},
      {SDL_SCANCODE_F12,            SDLK_F12,              0x7B,       0x58, false},
      {SDL_SCANCODE_F24,            SDLK_F24,              0x87,       0x76, false},
      {SDL_SCANCODE_LEFT,           SDLK_LEFT,             0x25,       0x4B, true},
      {SDL_SCANCODE_DOWN,           SDLK_DOWN,             0x28,       0x50, true},
      {SDL_SCANCODE_HOME,           SDLK_HOME,             0x24,       0x47, true},
      {SDL_SCANCODE_PAGEDOWN,       SDLK_PAGEDOWN,         0x22,       0x51, true},
      {SDL_SCANCODE_DELETE,         SDLK_DELETE,           0x2E,       0x53, true},
      {SDL_SCANCODE_KP_0,           SDLK_KP_0,             0x60,       0x52, false},
      {SDL_SCANCODE_KP_9,           SDLK_KP_9,             0x69,       0x49, false},
      {SDL_SCANCODE_KP_DIVIDE,      SDLK_KP_DIVIDE,        0x6F,       0x35, true},
      {SDL_SCANCODE_KP_PERIOD,      SDLK_KP_PERIOD,        0x6E,       0x53, false},
      {SDL_SCANCODE_LSHIFT,         SDLK_LSHIFT,           VK_SHIFT,   0x2A, false},
      {SDL_SCANCODE_RSHIFT,         SDLK_RSHIFT,           VK_SHIFT,   0x36, false},
      {SDL_SCANCODE_RCTRL,          SDLK_RCTRL,            VK_CONTROL, 0x1D, true},
      {SDL_SCANCODE_SEMICOLON,      SDLK_SEMICOLON,        0xBA,       0x27, false},
      {SDL_SCANCODE_SLASH,          SDLK_SLASH,            0xBF,       0x35, false},
      {SDL_SCANCODE_GRAVE,          SDLK_BACKQUOTE,        0xC0,       0x29, false},
      {SDL_SCANCODE_LEFTBRACKET,    SDLK_LEFTBRACKET,      0xDB,       0x1A, false},
      {SDL_SCANCODE_APOSTROPHE,     SDLK_QUOTE,            0xDE,       0x28, false},
      {SDL_SCANCODE_PRINTSCREEN,    SDLK_PRINTSCREEN,      0x2C,       0x37, true},
      {SDL_SCANCODE_PAUSE,          SDLK_PAUSE,            0x13,       0x45, false},
      {SDL_SCANCODE_NUMLOCKCLEAR,   SDLK_NUMLOCKCLEAR,     0x90,       0x45, true},
      {SDL_SCANCODE_CAPSLOCK,       SDLK_CAPSLOCK,         0x14,       0x3A, false},
      {SDL_SCANCODE_SCROLLLOCK,     SDLK_SCROLLLOCK,       0x91,       0x46, false},
      {SDL_SCANCODE_LGUI,           SDLK_LGUI,             0x5B,       0x5B, true},
      {SDL_SCANCODE_APPLICATION,    SDLK_APPLICATION,      0x5D,       0x5D, true},
      {SDL_SCANCODE_SPACE,          SDLK_SPACE,            VK_SPACE,   0x39, false},
      {SDL_SCANCODE_1,              SDLK_1,                '1',        0x02, false},
      // A French layout: the letter follows the layout, the digit row stays digits.
      {SDL_SCANCODE_Q,              SDLK_a,                'A',        0x10, false},
      {SDL_SCANCODE_1,              SDLK_AMPERSAND,        '1',        0x02, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    received.clear();
    PushKey(SDL_KEYDOWN, c.scancode, c.keycode);
    Pump();
    // Only the key-down is checked; asserting non-empty first keeps received[0] from reading past
    // the end.
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0], Got(WM_KEYDOWN, c.virtualKey, KeyBits(c.scanCode, c.extended)));
  }
}

// While the Alt modifier is held, keys arrive as WM_SYSKEY* with bit 29 set; the Alt release
// carries no Alt modifier and so lacks bit 29, F10 alone is a system key without it, and Ctrl+Alt
// keeps bit 29 but is a plain WM_KEYDOWN.
TEST_F(Messages, AltCombinationsAltAndF10AreSystemKeys) {
  constexpr LParam kAltDown = 1 << 29;
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL | KMOD_LALT);  // AltGr
  Pump();
  EXPECT_EQ(received, (std::vector<Received>{
                          Got(WM_SYSKEYDOWN, VK_MENU, KeyBits(0x38) | kAltDown),
                          Got(WM_SYSKEYDOWN, 'X', KeyBits(0x2D) | kAltDown),
                          Got(WM_SYSKEYUP, 'X', KeyBits(0x2D) | kAltDown | kReleased),
                          Got(WM_SYSKEYUP, VK_MENU, KeyBits(0x38) | kReleased),
                          Got(WM_SYSKEYDOWN, VK_F10, KeyBits(0x44)),
                          Got(WM_KEYDOWN, 'E', KeyBits(0x12) | kAltDown),
                      }));
}

// The repeated key-down sets bit 30, giving 0x014D0001 | 0x40000000 = 0x414D0001, while the first
// key-down has it clear.
TEST_F(Messages, AutoRepeatSetsThePreviousStateBit) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, true);
  Pump();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].lParam & (1 << 30), 0);
  EXPECT_EQ(received[1].lParam, KeyBits(0x4D, true) | (1 << 30));
}

TEST_F(Messages, MouseGivesClientCoordinatesAndButtonFlags) {
  // An ASSERT inside this lambda returns only from the lambda, so a failed push is reported but
  // the test goes on.
  const auto push = [this](std::uint32_t type, int x, int y, std::uint8_t button,
                           std::uint32_t state) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = SdlId();
      event.motion.x = x;
      event.motion.y = y;
      event.motion.state = state;
    } else {
      event.button.windowID = SdlId();
      event.button.button = button;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x;
      event.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  };
  push(SDL_MOUSEMOTION, 100, 50, 0, 0);
  push(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, 0);
  push(SDL_MOUSEMOTION, 12, 22, 0, SDL_BUTTON_LMASK);
  push(SDL_MOUSEBUTTONDOWN, 12, 22, SDL_BUTTON_RIGHT, 0);
  push(SDL_MOUSEBUTTONUP, 13, 23, SDL_BUTTON_LEFT, 0);
  push(SDL_MOUSEBUTTONUP, 13, 23, SDL_BUTTON_RIGHT, 0);
  push(SDL_MOUSEBUTTONDOWN, 319, 239, SDL_BUTTON_MIDDLE, 0);
  push(SDL_MOUSEBUTTONUP, 319, 239, SDL_BUTTON_MIDDLE, 0);
  Pump();
  // The wParam flags are the buttons held once the event is applied: left gives 0x01, left plus
  // right 0x03, right alone after the left release 0x02, middle 0x10, and nothing held 0x00.
  EXPECT_EQ(received, (std::vector<Received>{
                          Got(WM_MOUSEMOVE, 0, MakeLParam(100, 50)),
                          Got(WM_LBUTTONDOWN, 0x01, MakeLParam(10, 20)),
                          Got(WM_MOUSEMOVE, 0x01, MakeLParam(12, 22)),
                          Got(WM_RBUTTONDOWN, 0x03, MakeLParam(12, 22)),
                          Got(WM_LBUTTONUP, 0x02, MakeLParam(13, 23)),
                          Got(WM_RBUTTONUP, 0x00, MakeLParam(13, 23)),
                          Got(WM_MBUTTONDOWN, 0x10, MakeLParam(319, 239)),
                          Got(WM_MBUTTONUP, 0x00, MakeLParam(319, 239)),
                      }));
}

// Wheel messages carry notches times 120 in the high word of wParam and screen coordinates in
// lParam, here the window's position plus the mouse offset (40, 30).
TEST_F(Messages, WheelGivesMultiplesOf120InTheHighWord) {
  int left = 0, top = 0;
  GetWindowPosition(window, left, top);
  for (const int notches : {1, -2}) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SdlId();
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.mouseX = 40;
    event.wheel.mouseY = 30;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  Pump();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], Got(WM_MOUSEWHEEL, 120u << 16, MakeLParam(left + 40, top + 30)));
  // -2 notches give -240, which only reads back as negative when the high word is taken as a
  // signed 16-bit value.
  EXPECT_EQ(static_cast<std::int16_t>(HighWord(received[1].wParam)), -240);
}

TEST_F(Messages, WindowEventsBecomeWindowMessages) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100);
  PushWindowEvent(SDL_WINDOWEVENT_MOVED, 30, 40);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Pump();
  // Focus follows the window events: gained makes the window the focus, lost clears it to nullptr.
  EXPECT_EQ(GetFocus(), window);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(received, (std::vector<Received>{
                          Got(WM_ACTIVATE, WA_ACTIVE, 0),
                          Got(WM_SIZE, 0, MakeLParam(200, 100)),
                          Got(WM_MOVE, 0, MakeLParam(30, 40)),
                          Got(WM_CLOSE, 0, 0),
                          Got(WM_ACTIVATE, WA_INACTIVE, 0),
                      }));
  EXPECT_TRUE(IsWindow(window));  // closing is the procedure's decision
}

TEST_F(Messages, ExposuresAndInvalidationsGiveOnePaint) {
  // Two exposures in one pump give a single WM_PAINT, and two invalidations in the next pump give
  // one more.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  Pump();
  InvalidateRect(window, false);
  InvalidateRect(window, false);
  Pump();
  EXPECT_EQ(received, (std::vector<Received>{Got(WM_PAINT, 0, 0), Got(WM_PAINT, 0, 0)}));
}

TEST_F(Messages, EventsOfOtherWindowsAreDropped) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  // Adding 100 to the ID names no window of this test, so both the key and the close request are
  // discarded.
  event.key.windowID = SdlId() + 100;
  event.key.keysym.scancode = SDL_SCANCODE_A;
  event.key.keysym.sym = SDLK_a;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  event = {};
  event.window.type = SDL_WINDOWEVENT;
  event.window.windowID = SdlId() + 100;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Pump();
  EXPECT_TRUE(received.empty());
}

TEST_F(Messages, QuitComesAfterEverythingElseAndOncePerRequest) {
  // PeekMessage is called directly rather than through Pump so WM_QUIT shows up in the order list
  // instead of being diverted into quits.
  PostMessage(window, WM_USER + 1, 7, 8);
  PostQuitMessage(5);
  PostQuitMessage(5);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b);
  Message message;
  std::vector<std::uint32_t> order;
  while (PeekMessage(message)) order.push_back(message.message);
  // The posted message comes first, then the queued SDL key, and the two quit requests collapse
  // into one WM_QUIT delivered last.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_USER + 1, WM_KEYDOWN, WM_QUIT}));

  PostQuitMessage(3);
  Pump();
  // The earlier quit was consumed by the loop above, so only the new exit code 3 reaches quits.
  EXPECT_EQ(quits, (std::vector<WParam>{3}));
}

TEST_F(Messages, SdlQuitClosesTheFirstWindow) {
  Window second = CreateWindow("recorder", "Second", WS_POPUP, 0, 0, 10, 10);
  ASSERT_NE(second, nullptr);
  // Pumping and clearing here drops the second window's creation messages before the quit is
  // pushed.
  Pump();
  received.clear();
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Pump();
  // Got names the fixture window, so the close goes to the window created first and the second
  // window receives nothing.
  EXPECT_EQ(received, (std::vector<Received>{Got(WM_CLOSE, 0, 0)}));
  DestroyWindow(second);
}

}  // namespace
}  // namespace vanta::win::testing
