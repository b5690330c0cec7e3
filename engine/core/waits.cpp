// Waiting commands and the millisecond timer. Every wait keeps pumping messages (and, in
// automatic mode, producing frames) and ends at once when quit is seen.
#include "engine/core/core_state.h"

namespace vanta {

namespace {

// Waits for a press; one already held must be released first. A press is noticed by its count
// too, so a quick press and release within one message pass still ends the wait.
template <typename Held>
int WaitForPress(Held held, const std::uint32_t& presses) {
  int result = 0;
  if (held()) {
    while ((result = ProcessMessages()) != 1 && held()) {
    }
    if (held()) return result;
  }
  const std::uint32_t before = presses;
  while ((result = ProcessMessages()) != 1 && !held() && presses == before) {
  }
  return result;
}

bool KeyHeld() { return core::State().window.keyDown != 0; }
bool ButtonHeld() { return core::Data().MouseButtons != 0; }

}  // namespace

int WaitKey() { return WaitForPress(KeyHeld, core::State().window.keyPresses); }
int SuspendForKey() { return WaitKey(); }
int WaitMouse() { return WaitForPress(ButtonHeld, core::State().window.buttonPresses); }
int SuspendForMouse() { return WaitMouse(); }

// Elapsed time, not an end time, is compared, so a wait that crosses the 2^32 wrap of the clock
// neither ends early nor runs on for weeks. A wait of 0 makes exactly one message pass.
std::uint32_t WaitMilliseconds(std::uint32_t ms) {
  const std::uint32_t start = win::TimeGetTime();
  std::uint32_t now = start;
  while (ProcessMessages() != 1) {
    now = win::TimeGetTime();
    if (now - start >= ms) break;
  }
  return now;
}

std::uint32_t Sleep(std::uint32_t ms) { return WaitMilliseconds(ms); }

std::uint32_t Timer() { return win::TimeGetTime(); }

}  // namespace vanta
