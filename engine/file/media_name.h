// Names of files that are read, as the media path service resolves them: a file found in the
// media folder (or matched loosely by letter case) replaces the name; otherwise the name stays,
// with "\" read as "/".
#pragma once

#include <string>

#include "vanta/core.h"

namespace vanta::file {

std::string ResolveMediaName(const CoreData& core, const char* name);

}  // namespace vanta::file
