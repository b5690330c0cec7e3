// Media file names given to loaders: resolved through the core record's media services
// (MediaPathService, then UnscrambleService) and scrambled again after the load. Used by the
// sound and the music modules.
#pragma once

#include <optional>
#include <string>

#include "vanta/core.h"

namespace vanta::sound {

inline constexpr std::size_t MediaNameCapacity = 260;  // bytes, with the terminating zero

// The file to open; nullopt for a null or empty name, or one too long for the name buffer (a
// cut name could open another file).
std::optional<std::string> ResolveMediaName(const CoreData* core, const char* name);
// Calls the ScrambleService on the file after it has been read.
void ScrambleAfterLoad(const CoreData* core, const std::string& path);

}  // namespace vanta::sound
