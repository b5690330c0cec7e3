// Resolving media names.
#include "engine/sound/media_name.h"

#include <cstring>

namespace vanta::sound {

std::optional<std::string> ResolveMediaName(const CoreData* core, const char* name) {
  if (!name || !*name) return std::nullopt;
  const std::size_t length = std::strlen(name);
  if (length >= MediaNameCapacity) return std::nullopt;
  char buffer[MediaNameCapacity];
  std::memcpy(buffer, name, length + 1);
  if (core && core->MediaPathService) core->MediaPathService(buffer, MediaNameCapacity);
  if (core && core->UnscrambleService) core->UnscrambleService(buffer);
  return std::string(buffer);
}

void ScrambleAfterLoad(const CoreData* core, const std::string& path) {
  if (core && core->ScrambleService) core->ScrambleService(path.c_str());
}

}  // namespace vanta::sound
