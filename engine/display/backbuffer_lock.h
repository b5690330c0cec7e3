// The locked back buffer of LockBackbuffer.
#pragma once

namespace vanta::display {

// Unlocks and releases the back buffer when it is held (before a reset or shut-down).
void ReleaseLockedBackbuffer();

}  // namespace vanta::display
