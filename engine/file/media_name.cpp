// Media names through CoreData::MediaPathService, into a buffer with room for any path.
#include "engine/file/media_name.h"

#include <vector>

#include "engine/shared/path.h"

namespace vanta::file {

std::string ResolveMediaName(const CoreData& core, const char* name) {
  if (!name || !*name) return "";
  const std::string plain = shared::NormaliseSeparators(name);
  if (!core.MediaPathService) return plain;
  std::vector<char> buffer(plain.size() + 4096, '\0');
  plain.copy(buffer.data(), plain.size());
  core.MediaPathService(buffer.data(), buffer.size());
  return shared::NormaliseSeparators(buffer.data());
}

}  // namespace vanta::file
