// The message pump: drains the queue through the window procedure.
#include "engine/core/core_state.h"

namespace vanta {

int PumpMessages() {
  core::WindowState& w = core::State().window;
  if (w.quitSeen) return 1;
  win::Message message;
  while (win::PeekMessage(message)) {
    if (message.message == win::WM_QUIT) {
      w.quitSeen = true;
      return 1;
    }
    win::TranslateMessage(message);
    win::DispatchMessage(message);
  }
  if (core::State().frame.pumpSleep) win::SleepMilliseconds(1);
  return 0;
}

}  // namespace vanta
