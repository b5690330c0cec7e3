// The gamma values of SetGamma.
#pragma once

namespace vanta::display {

void ResetGamma();  // 255 for each channel, as a new display starts

}  // namespace vanta::display
