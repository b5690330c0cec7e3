// The desktop's system colours, saved at start-up and put back at shut-down.
#include "engine/core/core_state.h"
#include "engine/core/main_window.h"

namespace vanta::core {

void SaveSysColours() {
  WindowState& w = State().window;
  for (int i = 0; i < SavedSysColourCount; ++i) w.savedSysColours[i] = win::GetSysColor(i);
  w.sysColoursSaved = true;
}

// Colours 0 to 27 go back; colour 28 keeps whatever it holds by then.
void RestoreSysColours() {
  WindowState& w = State().window;
  if (!w.sysColoursSaved) return;
  constexpr int restored = SavedSysColourCount - 1;
  int indices[restored];
  for (int i = 0; i < restored; ++i) indices[i] = i;
  win::SetSysColors(restored, indices, w.savedSysColours);
  w.sysColoursSaved = false;
}

}  // namespace vanta::core
