// The collision module's state and wiring.
#include "engine/collision/module.h"

#include "engine/collision/automatic.h"
#include "engine/collision/state.h"

namespace vanta::collision {

// Allocated once and never destroyed, so the state stays usable even while other statics are being
// torn down.
CollisionState& State() {
  static auto& state = *new CollisionState;
  return state;
}

void Wire(core::ModuleTable& table) {
  // The state is reset before the hooks go in, so rewiring starts with collision enabled, no
  // camera proxy and empty results.
  State() = CollisionState{};
  table.frame.ObjectCollisionResolve = ResolveStep;
  table.frame.ObjectCollisionRecord = RecordStep;
}

}  // namespace vanta::collision
