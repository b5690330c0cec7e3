// The index checks of a level just read: every index a record holds points inside the array it
// names. Face lightmap indices outside the lightmap lump are set to −1 (no lightmap), as the file
// format allows; every other bad index fails the level.
#pragma once

#include "engine/world/bsp_file.h"

namespace vanta::world {

bool ReferencesAreValid(BspLevel& level);

}  // namespace vanta::world
