// Core state outside the shared record: the flags, window state, frame settings and host
// addresses that only the runtime core reads and writes.
#pragma once

#include <cstdint>

#include "platform/win/win.h"
#include "vanta/core.h"

namespace vanta::core {

inline constexpr int CustomCursorFirst = 2, CustomCursorLast = 31;
inline constexpr int SavedSysColourCount = 29;

struct WindowState {
  std::int32_t quitRequested = 0;
  bool quitSeen = false;
  std::uint16_t keyDown = 0;  // virtual key of the last key pressed; 0 once released
  // Presses counted as they arrive, so a wait sees a press even when its release came in the same
  // message pass.
  std::uint32_t keyPresses = 0;
  std::uint32_t buttonPresses = 0;
  char typedChar = 0;
  char lastChar = 0;  // cleared on key release
  std::uint32_t entryLength = 0;
  std::uint32_t entryCapacity = 0;
  win::Cursor arrowCursor = nullptr;
  win::Cursor busyCursor = nullptr;
  win::Cursor customCursors[CustomCursorLast + 1] = {};
  win::Cursor currentCursor = nullptr;
  win::Cursor previousCursor = nullptr;
  int desktopWidth = 0;
  int desktopHeight = 0;
  std::uint32_t savedSysColours[SavedSysColourCount] = {};
  bool sysColoursSaved = false;
};

struct FrameSettings {
  bool autoSync = true;
  bool pumpSleep = false;
  bool presentOnSync = true;
  bool twoDOnTop = true;
  bool spritesAfterPresent = false;
  std::uint32_t syncMask = 0xFFFFFFFFu;
  std::uint32_t waitInterval = 0;  // ms between frames
  std::uint32_t minInterval = 0;   // frames sooner than this are dropped
  std::uint32_t lastSyncTime = 0;
  bool sceneOpen = false;
};

struct CoreState {
  std::int32_t* errorSlot = nullptr;  // handed to every module's SetErrorHandler
  std::int32_t* runStateAddress = nullptr;
  std::int32_t* stepStateAddress = nullptr;
  bool wired = false;       // WireModules has run: the module table is filled
  bool engineOpen = false;  // from OpenEngine to CloseEngine
  bool displayRunning = false;
  bool framesEnabled = false;
  WindowState window;
  FrameSettings frame;
};

CoreState& State();
// Makes the end of the program close an engine left open (once a run, however often called):
// modules stop their threads and devices before any static object of the program or of the
// libraries below is destroyed.
void CloseEngineAtExit();
CoreData& Data();  // the shared record

}  // namespace vanta::core
