// The state keyboard and mouse devices read, kept from SDL events as SDL queues them: keys by
// scan code, mouse movement and wheel since the last read, mouse buttons, and the focus of each
// window. Losing the focus releases every key and button, as the window then gets no releases.
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/dinput/internal.h"

namespace vanta::dinput {
namespace {

constexpr int kWheelDelta = 120;

struct FocusRecord {
  std::uint64_t losses = 0;
  bool focused = true;
};

struct EventState {
  bool watching = false;
  std::uint8_t keys[256] = {};
  MouseState mouse = {};
  std::unordered_map<std::uint32_t, FocusRecord> focus;
};

EventState& State() {
  static auto& state = *new EventState;
  return state;
}

int MouseButtonIndex(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    default:
      return -1;
  }
}

void NoteWindowEvent(const SDL_WindowEvent& event) {
  EventState& state = State();
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    state.focus[event.windowID].focused = true;
  } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    FocusRecord& record = state.focus[event.windowID];
    record.focused = false;
    ++record.losses;
    std::memset(state.keys, 0, sizeof state.keys);
    std::memset(state.mouse.buttons, 0, sizeof state.mouse.buttons);
  }
}

int Watch(void*, SDL_Event* event) {
  EventState& state = State();
  switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const int code = ScanCodeOf(event->key.keysym.scancode); code != 0)
        state.keys[code] = event->type == SDL_KEYDOWN ? 0x80 : 0;
      break;
    case SDL_MOUSEMOTION:
      state.mouse.x += event->motion.xrel;
      state.mouse.y += event->motion.yrel;
      break;
    case SDL_MOUSEWHEEL: {
      const float notches = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                ? -event->wheel.preciseY
                                : event->wheel.preciseY;
      state.mouse.z += static_cast<std::int32_t>(std::lround(notches * kWheelDelta));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const int index = MouseButtonIndex(event->button.button); index >= 0)
        state.mouse.buttons[index] = event->type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0;
      break;
    case SDL_WINDOWEVENT:
      NoteWindowEvent(event->window);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

void StartEventWatch() {
  EventState& state = State();
  if (state.watching) return;
  state = EventState{};
  SDL_AddEventWatch(Watch, nullptr);
  state.watching = true;
}

void StopEventWatch() {
  EventState& state = State();
  if (!state.watching) return;
  SDL_DelEventWatch(Watch, nullptr);
  state.watching = false;
}

void PumpSdlEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_PumpEvents();
}

const std::uint8_t* KeyboardKeys() { return State().keys; }

MouseState TakeMouseState() {
  MouseState& mouse = State().mouse;
  const MouseState taken = mouse;
  mouse.x = mouse.y = mouse.z = 0;
  return taken;
}

void ForgetMouseMovement() { TakeMouseState(); }

std::uint64_t FocusLosses(std::uint32_t windowId) {
  const auto& focus = State().focus;
  const auto found = focus.find(windowId);
  return found == focus.end() ? 0 : found->second.losses;
}

bool HasFocus(std::uint32_t windowId) {
  const auto& focus = State().focus;
  const auto found = focus.find(windowId);
  return found == focus.end() || found->second.focused;
}

}  // namespace vanta::dinput
