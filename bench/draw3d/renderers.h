// The two renderers of the scene, each opened in the process that draws with it. Each returns
// the function that draws one frame and waits for GL to finish it (a one-pixel read), or an
// empty function when it cannot open.
#pragma once

#include <functional>

namespace vanta::bench {

std::function<void()> OpenDeviceRenderer();       // the engine's device, fixed-function lighting
std::function<void()> OpenHandWrittenRenderer();  // one GL program, one uniform and one draw a mesh

}  // namespace vanta::bench
