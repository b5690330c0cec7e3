// A program that opens the engine in its default window, clears the screen to red and waits for
// a key: what reaches a real X window is checked from outside.
#include <vanta/vanta.h>

int main() {
  std::int32_t slot = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&slot);
  if (vanta::OpenEngine(1, 640, 480, 32, nullptr, "") != 0) return 2;
  vanta::SetWindowTitle("Red");
  vanta::ClearDisplay(255, 0, 0);
  vanta::WaitKey();
  return slot == 0 ? 0 : 3;
}
