// Keyboard commands: each reads the keyboard first. Keys are PC scan codes, extended keys + 128.
#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {
namespace {

constexpr int kEscape = 1, kReturn = 28, kLeftControl = 29, kLeftShift = 42, kRightShift = 54,
              kSpace = 57, kRightControl = 157, kUp = 200, kLeft = 203, kRight = 205,
              kDown = 208;

bool Down(int scanCode) { return (input::State().keyboardState[scanCode] & 0x80) != 0; }

int AnyDown(std::initializer_list<int> scanCodes) {
  input::RefreshKeyboard();
  for (const int code : scanCodes)
    if (Down(code)) return 1;
  return 0;
}

}  // namespace

int UpKey() { return AnyDown({kUp}); }
int DownKey() { return AnyDown({kDown}); }
int LeftKey() { return AnyDown({kLeft}); }
int RightKey() { return AnyDown({kRight}); }
int ControlKey() { return AnyDown({kLeftControl, kRightControl}); }
int ShiftKey() { return AnyDown({kLeftShift, kRightShift}); }
int SpaceKey() { return AnyDown({kSpace}); }
int EscapeKey() { return AnyDown({kEscape}); }
int ReturnKey() { return AnyDown({kReturn}); }

int KeyState(int scanCode) {
  if (scanCode < 0 || scanCode > 255) return 0;
  return AnyDown({scanCode});
}

int ScanCode() {
  input::RefreshKeyboard();
  for (int code = 0; code < 256; ++code)
    if (input::State().keyboardState[code] != 0) return code;
  return 0;
}

char* GetEntryBuffer(char* previous) {
  const CoreData* core = input::State().core;
  if (!core || !core->EntryBuffer) return nullptr;
  return input::NewString(previous, core->EntryBuffer);
}

}  // namespace vanta
