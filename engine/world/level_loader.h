// Loading a level: its archive and the archives beside it registered, their shader scripts
// parsed, the level read, its textures resolved through shaders or by name, and its surfaces
// put in device buffers once.
#pragma once

#include <string>

namespace vanta::world {

// Registers `archive` and the archives of its folder and parses any scripts not yet parsed;
// false when `archive` cannot be opened.
bool RegisterArchives(const std::string& archive);

// Loads the first member of `archive` whose name contains `level` (without case) as the level;
// false (and no level loaded) when there is none or it does not read as a level.
bool LoadLevel(const std::string& archive, const std::string& level);

}  // namespace vanta::world
