// The virtual-key table of a PC keyboard: SDL scan code -> virtual-key code, PC scan code and the
// extended-key flag that key messages carry in lParam.
#include "platform/win/keys.h"

#include <algorithm>
#include <array>

#include "platform/win/win.h"

namespace vanta::win {
namespace {

// One row of the lookup table. KeyCodeOf scans the rows in order and takes the first whose
// scancode matches, so if a scan code were listed twice, only its first row could ever be
// returned.
struct KeyEntry {
  SDL_Scancode scancode;
  // The virtualKey held here is the one for the US position of the key. KeyCodeOf may replace it
  // for character keys, but scanCode and extended are always returned as stored.
  KeyCode key;
};

// This is constexpr, so the whole table is built at compile time. Extended defaults to false,
// which most rows rely on. For example, Key(SDL_SCANCODE_A, 'A', 0x1E) yields virtual key 0x41
// with PC scan code 0x1E, not extended.
constexpr KeyEntry Key(SDL_Scancode scancode, int virtualKey, int scanCode, bool extended = false) {
  return {scancode, {virtualKey, scanCode, extended}};
}

// Virtual keys of the OEM punctuation keys (US positions).
constexpr int VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
              VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
              VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2;

// clang-format off
constexpr auto kKeys = std::to_array<KeyEntry>({
    Key(SDL_SCANCODE_A, 'A', 0x1E), Key(SDL_SCANCODE_B, 'B', 0x30), Key(SDL_SCANCODE_C, 'C', 0x2E),
    Key(SDL_SCANCODE_D, 'D', 0x20), Key(SDL_SCANCODE_E, 'E', 0x12), Key(SDL_SCANCODE_F, 'F', 0x21),
    Key(SDL_SCANCODE_G, 'G', 0x22), Key(SDL_SCANCODE_H, 'H', 0x23), Key(SDL_SCANCODE_I, 'I', 0x17),
    Key(SDL_SCANCODE_J, 'J', 0x24), Key(SDL_SCANCODE_K, 'K', 0x25), Key(SDL_SCANCODE_L, 'L', 0x26),
    Key(SDL_SCANCODE_M, 'M', 0x32), Key(SDL_SCANCODE_N, 'N', 0x31), Key(SDL_SCANCODE_O, 'O', 0x18),
    Key(SDL_SCANCODE_P, 'P', 0x19), Key(SDL_SCANCODE_Q, 'Q', 0x10), Key(SDL_SCANCODE_R, 'R', 0x13),
    Key(SDL_SCANCODE_S, 'S', 0x1F), Key(SDL_SCANCODE_T, 'T', 0x14), Key(SDL_SCANCODE_U, 'U', 0x16),
    Key(SDL_SCANCODE_V, 'V', 0x2F), Key(SDL_SCANCODE_W, 'W', 0x11), Key(SDL_SCANCODE_X, 'X', 0x2D),
    Key(SDL_SCANCODE_Y, 'Y', 0x15), Key(SDL_SCANCODE_Z, 'Z', 0x2C),

    Key(SDL_SCANCODE_1, '1', 0x02), Key(SDL_SCANCODE_2, '2', 0x03), Key(SDL_SCANCODE_3, '3', 0x04),
    Key(SDL_SCANCODE_4, '4', 0x05), Key(SDL_SCANCODE_5, '5', 0x06), Key(SDL_SCANCODE_6, '6', 0x07),
    Key(SDL_SCANCODE_7, '7', 0x08), Key(SDL_SCANCODE_8, '8', 0x09), Key(SDL_SCANCODE_9, '9', 0x0A),
    Key(SDL_SCANCODE_0, '0', 0x0B),

    Key(SDL_SCANCODE_RETURN, VK_RETURN, 0x1C), Key(SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01),
    Key(SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E), Key(SDL_SCANCODE_TAB, VK_TAB, 0x0F),
    Key(SDL_SCANCODE_SPACE, VK_SPACE, 0x39),

    Key(SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C), Key(SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D),
    Key(SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A), Key(SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B),
    Key(SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B), Key(SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B),
    Key(SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27), Key(SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28),
    Key(SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29), Key(SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33),
    Key(SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34), Key(SDL_SCANCODE_SLASH, VK_OEM_2, 0x35),
    Key(SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56),

    Key(SDL_SCANCODE_F1, 0x70, 0x3B), Key(SDL_SCANCODE_F2, 0x71, 0x3C),
    Key(SDL_SCANCODE_F3, 0x72, 0x3D), Key(SDL_SCANCODE_F4, 0x73, 0x3E),
    Key(SDL_SCANCODE_F5, 0x74, 0x3F), Key(SDL_SCANCODE_F6, 0x75, 0x40),
    Key(SDL_SCANCODE_F7, 0x76, 0x41), Key(SDL_SCANCODE_F8, 0x77, 0x42),
    Key(SDL_SCANCODE_F9, 0x78, 0x43), Key(SDL_SCANCODE_F10, VK_F10, 0x44),
    Key(SDL_SCANCODE_F11, 0x7A, 0x57), Key(SDL_SCANCODE_F12, 0x7B, 0x58),
    Key(SDL_SCANCODE_F13, 0x7C, 0x64), Key(SDL_SCANCODE_F14, 0x7D, 0x65),
    Key(SDL_SCANCODE_F15, 0x7E, 0x66), Key(SDL_SCANCODE_F16, 0x7F, 0x67),
    Key(SDL_SCANCODE_F17, 0x80, 0x68), Key(SDL_SCANCODE_F18, 0x81, 0x69),
    Key(SDL_SCANCODE_F19, 0x82, 0x6A), Key(SDL_SCANCODE_F20, 0x83, 0x6B),
    Key(SDL_SCANCODE_F21, 0x84, 0x6C), Key(SDL_SCANCODE_F22, 0x85, 0x6D),
    Key(SDL_SCANCODE_F23, 0x86, 0x6E), Key(SDL_SCANCODE_F24, 0x87, 0x76),

    // Print Screen, Pause and Num Lock keep the flags their messages have on a PC: Pause shares
    // scan code 0x45 with Num Lock, which is the extended one.
    Key(SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x37, true), Key(SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46),
    Key(SDL_SCANCODE_PAUSE, 0x13, 0x45), Key(SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, true),
    Key(SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A),

    Key(SDL_SCANCODE_INSERT, 0x2D, 0x52, true), Key(SDL_SCANCODE_DELETE, 0x2E, 0x53, true),
    Key(SDL_SCANCODE_HOME, 0x24, 0x47, true), Key(SDL_SCANCODE_END, 0x23, 0x4F, true),
    Key(SDL_SCANCODE_PAGEUP, 0x21, 0x49, true), Key(SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, true),
    Key(SDL_SCANCODE_LEFT, 0x25, 0x4B, true), Key(SDL_SCANCODE_UP, 0x26, 0x48, true),
    Key(SDL_SCANCODE_RIGHT, 0x27, 0x4D, true), Key(SDL_SCANCODE_DOWN, 0x28, 0x50, true),

    Key(SDL_SCANCODE_KP_0, 0x60, 0x52), Key(SDL_SCANCODE_KP_1, 0x61, 0x4F),
    Key(SDL_SCANCODE_KP_2, 0x62, 0x50), Key(SDL_SCANCODE_KP_3, 0x63, 0x51),
    Key(SDL_SCANCODE_KP_4, 0x64, 0x4B), Key(SDL_SCANCODE_KP_5, 0x65, 0x4C),
    Key(SDL_SCANCODE_KP_6, 0x66, 0x4D), Key(SDL_SCANCODE_KP_7, 0x67, 0x47),
    Key(SDL_SCANCODE_KP_8, 0x68, 0x48), Key(SDL_SCANCODE_KP_9, 0x69, 0x49),
    Key(SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37), Key(SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E),
    Key(SDL_SCANCODE_KP_COMMA, 0x6C, 0x7E), Key(SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A),
    Key(SDL_SCANCODE_KP_PERIOD, 0x6E, 0x53), Key(SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, true),
    Key(SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true),

    Key(SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A), Key(SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36),
    Key(SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D), Key(SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true),
    Key(SDL_SCANCODE_LALT, VK_MENU, 0x38), Key(SDL_SCANCODE_RALT, VK_MENU, 0x38, true),
    Key(SDL_SCANCODE_LGUI, 0x5B, 0x5B, true), Key(SDL_SCANCODE_RGUI, 0x5C, 0x5C, true),
    Key(SDL_SCANCODE_APPLICATION, 0x5D, 0x5D, true),
});
// clang-format on

// Keys of the main block whose virtual key follows the layout.
bool IsCharacterKey(SDL_Scancode scancode) {
  // This relies on the order of SDL's scancode enum: the letters and then the digits 1-9 and 0 are
  // contiguous, and so are the punctuation keys from MINUS to SLASH. Return, Escape, Backspace,
  // Tab and Space sit between the two ranges, so they always keep the codes in the table.
  return (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) ||
         (scancode >= SDL_SCANCODE_MINUS && scancode <= SDL_SCANCODE_SLASH) ||
         scancode == SDL_SCANCODE_NONUSBACKSLASH;
}

// The virtual key of the character a layout puts on a key; 0 when it has none of its own.
int LayoutVirtualKey(SDL_Keycode keycode) {
  // SDL keycodes for letters are lowercase characters, so they are shifted to the uppercase
  // virtual key. For example, a layout whose Q-position key types 'a' gives keycode 'a', which
  // yields virtual key 'A'.
  if (keycode >= 'a' && keycode <= 'z') return static_cast<int>(keycode - 'a' + 'A');
  // The virtual keys of digits equal their characters, so the keycode is used as it is.
  if (keycode >= '0' && keycode <= '9') return static_cast<int>(keycode);
  // Only the punctuation a US keyboard carries has an OEM virtual key here.
  switch (keycode) {
    case ';':
      return VK_OEM_1;
    case '=':
      return VK_OEM_PLUS;
    case ',':
      return VK_OEM_COMMA;
    case '-':
      return VK_OEM_MINUS;
    case '.':
      return VK_OEM_PERIOD;
    case '/':
      return VK_OEM_2;
    case '`':
      return VK_OEM_3;
    case '[':
      return VK_OEM_4;
    case '\\':
      return VK_OEM_5;
    case ']':
      return VK_OEM_6;
    case '\'':
      return VK_OEM_7;
    default:
      // Any other character, such as an accented letter from another layout, yields 0. The caller
      // then keeps the virtual key of the US position from the table.
      return 0;
  }
}

}  // namespace

// Looks up the physical key by its SDL scan code, then, for keys of the main block, lets the
// active layout choose the virtual key.
KeyCode KeyCodeOf(SDL_Scancode scancode, SDL_Keycode keycode) {
  const auto entry = std::find_if(kKeys.begin(), kKeys.end(),
                                  [scancode](const KeyEntry& e) { return e.scancode == scancode; });
  // An unknown scan code gives a default KeyCode. TranslateKey drops a key whose virtual key is 0.
  if (entry == kKeys.end()) return {};
  KeyCode key = entry->key;
  // Only the virtual key follows the layout; the scan code stays that of the physical position.
  // For example, on a layout typing 'a' on the Q-position key, the key reports virtual key 'A'
  // with scan code 0x10.
  if (IsCharacterKey(scancode))
    if (const int fromLayout = LayoutVirtualKey(keycode); fromLayout != 0)
      key.virtualKey = fromLayout;
  return key;
}

}  // namespace vanta::win
