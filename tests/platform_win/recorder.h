// A window whose procedure records every message it receives, and helpers that push SDL events
// for it and pump the queue the way the engine core does.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/win/win.h"

namespace vanta::win::testing {

struct Received {
  Window window = nullptr;
  std::uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  bool operator==(const Received&) const = default;
};

inline void PrintTo(const Received& r, std::ostream* out) {
  *out << std::hex << "{msg 0x" << r.message << ", w 0x" << r.wParam << ", l 0x" << r.lParam << "}";
}

class RecorderWindow : public ::testing::Test {
 protected:
  static inline std::vector<Received> received;
  static LParam Record(Window w, std::uint32_t message, WParam wParam, LParam lParam) {
    received.push_back({w, message, wParam, lParam});
    return 0;
  }

  void SetUp() override {
    ASSERT_TRUE(Initialize());
    RegisterWindowClass("recorder", Record);  // false when an earlier test registered it
    window = CreateWindow("recorder", "Recorder", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240);
    ASSERT_NE(window, nullptr);
    Pump();
    received.clear();
    quits.clear();
  }
  void TearDown() override {
    DestroyWindow(window);
    Pump();
  }

  // Takes, translates and dispatches every waiting message; WM_QUIT goes to `quits`.
  void Pump() {
    Message message;
    while (PeekMessage(message)) {
      if (message.message == WM_QUIT) {
        quits.push_back(message.wParam);
        continue;
      }
      TranslateMessage(message);
      DispatchMessage(message);
    }
  }

  Received Got(std::uint32_t message, WParam wParam, LParam lParam) const {
    return {window, message, wParam, lParam};
  }
  std::uint32_t SdlId() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(NativeWindow(window)));
  }

  void PushKey(std::uint32_t type, SDL_Scancode scancode, SDL_Keycode keycode,
               std::uint16_t modifiers = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.key.type = type;
    event.key.windowID = SdlId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  void PushText(const char* utf8) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = SdlId();
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  // A key press as SDL reports it: key down, the text it types (if any), key up.
  void Press(SDL_Scancode scancode, SDL_Keycode keycode, const char* text = nullptr,
             std::uint16_t modifiers = KMOD_NONE) {
    PushKey(SDL_KEYDOWN, scancode, keycode, modifiers);
    if (text) PushText(text);
    PushKey(SDL_KEYUP, scancode, keycode, modifiers);
  }
  void PushWindowEvent(std::uint8_t which, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = SdlId();
    event.window.event = which;
    event.window.data1 = data1;
    event.window.data2 = data2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  Window window = nullptr;
  std::vector<WParam> quits;
};

}  // namespace vanta::win::testing
