// Device render states a program may set directly; nothing happens without a device.
#include "engine/display/display_state.h"
#include "vanta/display.h"

namespace vanta {

void SetRenderStateValue(std::uint32_t state, std::uint32_t value) {
  if (gpu::Device* device = display::State().device) device->SetRenderState(state, value);
}

void SetDither(std::uint32_t value) { SetRenderStateValue(gpu::rs::DitherEnable, value); }
void SetShadeMode(std::uint32_t value) { SetRenderStateValue(gpu::rs::ShadeMode, value); }
void SetLighting(std::uint32_t value) { SetRenderStateValue(gpu::rs::Lighting, value); }
void SetCullMode(std::uint32_t value) { SetRenderStateValue(gpu::rs::CullMode, value); }
void SetSpecular(std::uint32_t value) { SetRenderStateValue(gpu::rs::SpecularEnable, value); }

}  // namespace vanta
