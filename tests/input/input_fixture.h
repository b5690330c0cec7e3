// The engine opened headless (SDL's offscreen driver) with the input module, and the real SDL
// events the input tests need beyond the core's (tests/core/sdl_events.h): keys by position,
// relative motion, bare button presses and the wheel.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/main_window.h"
#include "tests/core/open_engine_test.h"
#include "tests/core/sdl_events.h"
#include "vanta/vanta.h"

namespace vanta::test {

inline void PushKey(bool down, SDL_Scancode scancode) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = MainWindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&e);
}

inline void PushMouseMotion(int x, int y, int xrel, int yrel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = MainWindowId();
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  SDL_PushEvent(&e);
}

inline void PushMouseButton(bool down, Uint8 button) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = MainWindowId();
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

inline void PushWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = MainWindowId();
  e.wheel.y = notches;
  e.wheel.preciseY = static_cast<float>(notches);
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

class InputTest : public OpenEngineTest {
 protected:
  void SetUp() override {
    OpenEngineTest::SetUp();
    if (!HasFatalFailure()) GetCoreData()->EscapeEnabled = 0;
  }
};

}  // namespace vanta::test
