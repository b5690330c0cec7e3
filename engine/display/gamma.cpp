// SetGamma and GetGamma: a ramp of i x value per channel (kept to 16 bits) set on the device.
#include "engine/display/gamma.h"

#include "engine/display/display_state.h"
#include "vanta/core.h"
#include "vanta/display.h"

namespace vanta {

namespace {
constexpr int InitialGamma = 255;
int gammaRed = InitialGamma, gammaGreen = InitialGamma, gammaBlue = InitialGamma;
}  // namespace

namespace display {
void ResetGamma() { gammaRed = gammaGreen = gammaBlue = InitialGamma; }
}  // namespace display

void SetGamma(int red, int green, int blue) {
  gammaRed = red;
  gammaGreen = green;
  gammaBlue = blue;
  gpu::GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    // Entries wrap at 16 bits: 255 gives a near-linear ramp ending at 65025.
    ramp.red[i] = static_cast<std::uint16_t>(static_cast<unsigned>(i) * static_cast<unsigned>(red));
    ramp.green[i] =
        static_cast<std::uint16_t>(static_cast<unsigned>(i) * static_cast<unsigned>(green));
    ramp.blue[i] =
        static_cast<std::uint16_t>(static_cast<unsigned>(i) * static_cast<unsigned>(blue));
  }
  if (gpu::Device* device = display::State().device) device->SetGammaRamp(ramp);
}

void GetGamma(int* red, int* green, int* blue) {
  if (!red || !green || !blue) {
    ShowRuntimeError("Invalid pointers passed to GetGamma");
    return;
  }
  *red = gammaRed;
  *green = gammaGreen;
  *blue = gammaBlue;
}

}  // namespace vanta
