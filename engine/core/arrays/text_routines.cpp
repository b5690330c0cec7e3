// The text operators: concatenation, assignment and release, through the core's allocator.
#include <cstring>

#include "engine/core/arrays/new_text.h"
#include "engine/core/memory_service.h"
#include "vanta/arrays.h"

namespace vanta {

// The new text is made before the previous one is freed: the destination is often an operand.
char* ConcatenateTexts(char* previous, const char* first, const char* second) {
  const std::size_t firstLength = first ? std::strlen(first) : 0;
  const std::size_t secondLength = second ? std::strlen(second) : 0;
  char* text = core::Allocate<char>(firstLength + secondLength + 1);
  if (text) {
    if (firstLength) std::memcpy(text, first, firstLength);
    if (secondLength) std::memcpy(text + firstLength, second, secondLength);
    text[firstLength + secondLength] = '\0';
  }
  core::Free(previous);
  return text;
}

char* AssignText(char* previous, const char* source) {
  char* text = source ? arrays::NewText(source) : nullptr;
  core::Free(previous);
  return text;
}

char* ReleaseText(char* text) {
  core::Free(text);
  return nullptr;
}

}  // namespace vanta
