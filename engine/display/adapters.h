// Reading the adapters: their names, capabilities, current modes and mode lists.
#pragma once

namespace vanta::display {

// Fills State().adapters from the device object; a failed query shows its message and ends that
// adapter's processing.
void FindHardwareInfo();

}  // namespace vanta::display
