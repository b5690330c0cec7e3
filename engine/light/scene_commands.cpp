// Ambient light, fog and the two lighting switches of the whole scene.
#include <algorithm>

#include "engine/light/light_state.h"
#include "vanta/light.h"

namespace vanta {

using namespace light;

namespace {

// Nothing is stored here, so a value sent only through this helper is lost when no display device
// exists.
void SetDeviceState(gpu::RenderStateType state, std::uint32_t value) {
  if (gpu::Device* device = Device()) device->SetRenderState(state, value);
}

// Clamps each component into a byte: 300 becomes 255 and -5 becomes 0.
std::uint8_t Channel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

bool FogOnNow() { return State().core && State().core->Camera.fogOn; }

}  // namespace

void SetAmbientLight(int percent) {
  State().ambientPercent = percent;
  ApplyAmbient();
}

void AmbientLightColour(std::uint32_t rgb) {
  std::uint8_t* ambient = State().ambient;
  // Reads the value as 0x00RRGGBB; the top byte is ignored.
  ambient[0] = static_cast<std::uint8_t>(rgb >> 16);
  ambient[1] = static_cast<std::uint8_t>(rgb >> 8);
  ambient[2] = static_cast<std::uint8_t>(rgb);
  ApplyAmbient();
}

void FogOn() { ApplyFog(true); }
void FogOff() { ApplyFog(false); }

void FogColour(int r, int g, int b) {
  std::uint8_t* fog = State().fog;
  fog[0] = Channel(r);
  fog[1] = Channel(g);
  fog[2] = Channel(b);
  SetDeviceState(gpu::rs::FogColor,
                 std::uint32_t{fog[0]} << 16 | std::uint32_t{fog[1]} << 8 | fog[2]);
}
// This overload only reaches the device and leaves State().fog unchanged. The next ApplyFog(true)
// sends the stored colour again.
void FogColour(std::uint32_t rgb) { SetDeviceState(gpu::rs::FogColor, rgb & 0xFFFFFFu); }

void FogDistance(float end) { FogRange(State().fogStart, end); }

void FogRange(float start, float end) {
  State().fogStart = start;
  State().fogEnd = end;
  // The distances are always stored but sent only while fog is on. FogOn sends them later through
  // ApplyFog.
  if (FogOnNow()) ApplyFog(true);
}

void SpecularOn() { SetDeviceState(gpu::rs::SpecularEnable, 1); }
void SpecularOff() { SetDeviceState(gpu::rs::SpecularEnable, 0); }
void NormalisationOn() { SetDeviceState(gpu::rs::NormalizeNormals, 1); }
void NormalisationOff() { SetDeviceState(gpu::rs::NormalizeNormals, 0); }

}  // namespace vanta
