// Clipboard text through SDL: Windows-1252 in the engine, UTF-8 on the system clipboard.
#include "platform/win/internal.h"
#include "platform/win/windows1252.h"

namespace vanta::win {

bool SetClipboardText(const std::string& text) {
  if (!VideoReady()) return false;
  return SDL_SetClipboardText(Windows1252ToUtf8(text).c_str()) == 0;
}

bool HasClipboardText() { return VideoReady() && SDL_HasClipboardText() == SDL_TRUE; }

std::string GetClipboardText() {
  if (!HasClipboardText()) return {};
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return {};
  std::string text = Utf8ToWindows1252(utf8);
  SDL_free(utf8);
  return text;
}

}  // namespace vanta::win
