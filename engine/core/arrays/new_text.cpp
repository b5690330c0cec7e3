// Making the texts the array, data-list and operator routines return.
#include "engine/core/arrays/new_text.h"

#include <cstring>

#include "engine/core/memory_service.h"

namespace vanta::arrays {

char* NewText(const char* bytes, std::size_t length) {
  char* text = core::Allocate<char>(length + 1);
  if (!text) return nullptr;
  if (length) std::memcpy(text, bytes, length);
  text[length] = '\0';
  return text;
}

char* NewText(const char* text) { return text ? NewText(text, std::strlen(text)) : NewText("", 0); }

}  // namespace vanta::arrays
