// platform/win internals shared by its source files: the window record, the queue's entry point
// for translated input, and the lookups the event translation needs. Never included by the engine.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/win.h"

namespace vanta::win {

struct WindowRecord {
  SDL_Window* sdl = nullptr;
  std::uint32_t sdlId = 0;
  std::string className;
  std::string title;  // Windows-1252, as the program set it
  WindowProc procedure = nullptr;
  bool paintPending = false;  // a WM_PAINT waits in the queue
  bool erasePending = false;  // WM_ERASEBKGND goes before that WM_PAINT
  bool destroying = false;    // WM_DESTROY is being sent
};

// True once Initialize has started SDL.
bool VideoReady();
// The window an SDL window id belongs to; null for windows this layer does not know.
Window WindowFromSdlId(std::uint32_t sdlId);
// The oldest live window, the one SDL_QUIT closes; null when there is none.
Window FirstWindow();
// Keeps GetFocus in step with the focus the window system reports.
void NoteFocus(Window window, bool gained);

// Appends a message made from input. `keyModifiers` (SDL KMOD_ bits) is the modifier state that
// TranslateMessage sees once a key message carrying it has been taken from the queue.
void PostInputMessage(Window window, std::uint32_t message, WParam wParam, LParam lParam,
                      std::optional<std::uint16_t> keyModifiers = std::nullopt);
// Removes every queued message of a window (it is being destroyed).
void ForgetMessagesFor(Window window);
// Removes the first queued `message` of `window`; true when there was one.
bool TakeQueuedMessage(Window window, std::uint32_t message);
// Sends a pending WM_PAINT (after WM_ERASEBKGND when an erase was asked for).
LParam DeliverPaint(Window window);

// Turns one SDL event into messages on the queue (events.cpp).
void TranslateSdlEvent(const SDL_Event& event);

}  // namespace vanta::win
