// Real SDL events for the engine's main window, as the window system would deliver them.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/main_window.h"

namespace vanta::test {

// Events carry this id, so the engine takes them as events of its main window, not of some other
// window.
inline Uint32 MainWindowId() {
  return SDL_GetWindowID(static_cast<SDL_Window*>(win::NativeWindow(core::MainWindow())));
}

inline void PushKey(bool down, SDL_Scancode scancode, SDL_Keycode keycode) {
  // Zero-initialising leaves every field not set below, such as the timestamp, modifiers and
  // repeat, at 0.
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = MainWindowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = keycode;
  SDL_PushEvent(&e);
}

inline void PushText(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = MainWindowId();
  // SDL_strlcpy cuts the text to the event's fixed buffer and always terminates it.
  SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
  SDL_PushEvent(&e);
}

inline void PushMouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = MainWindowId();
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// The button is an SDL button number such as SDL_BUTTON_LEFT, and x and y are window coordinates.
inline void PushMouseButton(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = MainWindowId();
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

// The frame tests send SDL_WINDOWEVENT_CLOSE through this, and the waits take it as a quit.
inline void PushWindowEvent(SDL_WindowEventID event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = MainWindowId();
  e.window.event = event;
  SDL_PushEvent(&e);
}

}  // namespace vanta::test
