// The gamma ramp: kept as set (GetGammaRamp returns it) and applied at Present by the copy
// program's table lookup whenever it is not the identity. A shader pass works on every platform,
// including those where the window system has no gamma control.
#include <array>

#include "platform/gpu/device.h"

namespace vanta::gpu {

void GlDevice::SetGammaRamp(const GammaRamp& ramp) {
  gamma_ = ramp;
  gammaTableCurrent_ = false;
}

void GlDevice::GetGammaRamp(GammaRamp& ramp) const { ramp = gamma_; }

bool GlDevice::GammaIsIdentity() const {
  for (int i = 0; i < 256; ++i) {
    const auto identity = static_cast<std::uint16_t>(i * 257);
    if (gamma_.red[i] != identity || gamma_.green[i] != identity || gamma_.blue[i] != identity)
      return false;
  }
  return true;
}

void GlDevice::UploadGammaTable() {
  std::array<std::uint16_t, 256 * 3> table{};
  for (int i = 0; i < 256; ++i) {
    table[3 * i] = gamma_.red[i];
    table[3 * i + 1] = gamma_.green[i];
    table[3 * i + 2] = gamma_.blue[i];
  }
  ScopedTextureBinding binding(GL_TEXTURE_2D, gammaTable_.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16, 256, 1, 0, GL_RGB, GL_UNSIGNED_SHORT, table.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  gammaTableCurrent_ = true;
}

}  // namespace vanta::gpu
