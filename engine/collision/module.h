// Object collision: collision shapes per object, pair tests with push-out vectors, the automatic
// collision step of the 3D objects (and one camera), segment tests against objects' triangles,
// picking through the current camera, and box tests between limbs. It works on the object
// module's records and runs in the frame through the two collision hooks.
#pragma once

#include "engine/core/module_table.h"

namespace vanta::collision {

// Starts the module afresh and stores its frame hooks (resolve early in a frame, record after
// it) in the core's module table (called by WireModules).
void Wire(core::ModuleTable& table);

}  // namespace vanta::collision
