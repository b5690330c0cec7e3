// Making the string commands' results.
#include "engine/text/returned_text.h"

#include "engine/core/arrays/new_text.h"
#include "engine/core/memory_service.h"
#include "vanta/core.h"

namespace vanta::text {

// The text is copied by its size, so it need not end in a terminator.
char* ReturnText(char* previous, std::string_view text) {
  char* result = arrays::NewText(text.data(), text.size());
  if (!result) RaiseError(NoMemoryError);
  core::Free(previous);
  return result;
}

}  // namespace vanta::text
