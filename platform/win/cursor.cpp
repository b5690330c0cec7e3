// Mouse cursors: cursors read from .cur files, the two system cursors, the cursor shown over our
// windows and the show/hide display counter. A cursor record exists whenever its image could be
// read; its SDL cursor is null on video drivers without cursors (offscreen), where showing it does
// nothing.
#include "platform/win/cursor_file.h"
#include "platform/win/internal.h"

namespace vanta::win {

struct CursorRecord {
  SDL_Cursor* sdl = nullptr;
  bool system = false;
};

namespace {

struct CursorState {
  bool chosen = false;  // until SetCursor is called the arrow is current
  Cursor current = nullptr;
  int displayCounter = 0;
};

CursorState& State() {
  static CursorState state;
  return state;
}

SDL_Cursor* MakeSdlCursor(const CursorImage& image) {
  if (!Initialize()) return nullptr;
  // SDL only reads the pixels while it makes the cursor.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotspotX, image.hotspotY);
  SDL_FreeSurface(surface);
  return cursor;
}

Cursor SystemCursor(SDL_SystemCursor which) {
  Initialize();
  return new CursorRecord{SDL_CreateSystemCursor(which), true};
}

// Shown for a null cursor: "no cursor" without touching the display counter.
SDL_Cursor* BlankCursor() {
  static SDL_Cursor* blank = MakeSdlCursor({1, 1, 0, 0, {0u}});
  return blank;
}

}  // namespace

Cursor LoadCursorFile(const std::string& path, int width, int height) {
  const auto image = ReadCursorFile(path, width, height);
  if (!image) return nullptr;
  return new CursorRecord{MakeSdlCursor(*image), false};
}

Cursor SystemArrowCursor() {
  static const Cursor arrow = SystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  return arrow;
}

Cursor SystemWaitCursor() {
  static const Cursor wait = SystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  return wait;
}

Cursor GetCursor() {
  CursorState& state = State();
  return state.chosen ? state.current : SystemArrowCursor();
}

Cursor SetCursor(Cursor cursor) {
  const Cursor previous = GetCursor();
  CursorState& state = State();
  state.chosen = true;
  state.current = cursor;
  if (SDL_Cursor* shown = cursor ? cursor->sdl : BlankCursor()) SDL_SetCursor(shown);
  return previous;
}

void DestroyCursor(Cursor cursor) {
  if (!cursor || cursor->system) return;
  CursorState& state = State();
  if (state.chosen && state.current == cursor) state.chosen = false;  // SDL falls back to its arrow
  if (cursor->sdl) SDL_FreeCursor(cursor->sdl);
  delete cursor;
}

int ShowCursor(bool show) {
  int& counter = State().displayCounter;
  counter += show ? 1 : -1;
  if (VideoReady()) SDL_ShowCursor(counter >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return counter;
}

}  // namespace vanta::win
