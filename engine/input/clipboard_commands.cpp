// Clipboard text, through the window layer.
#include <cstring>

#include "engine/core/memory_service.h"
#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {

void WriteToClipboard(const char* text) {
  const CoreData* core = input::State().core;
  if (!text || !core || !core->WindowHandle) return;
  win::SetClipboardText(text);
}

// The text is copied into a block two bytes longer than it, zeroed first.
char* GetClipboard(char* previous) {
  core::Free(previous);
  if (!win::HasClipboardText()) return nullptr;
  const std::string text = win::GetClipboardText();
  char* copy = core::Allocate<char>(text.size() + 2);
  if (!copy) return nullptr;
  std::memset(copy, 0, text.size() + 2);
  std::memcpy(copy, text.data(), text.size());
  return copy;
}

}  // namespace vanta
