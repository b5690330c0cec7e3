// Building the presentation parameters for the accepted mode and creating the device.
#pragma once

namespace vanta::display {

// Creates the device for State()'s mode; false after showing the message and raising the
// number of the failure.
bool CreateDisplayDevice();

// Ends an open scene, lets go of the screen surfaces and deletes the device.
void ReleaseDevice();

}  // namespace vanta::display
