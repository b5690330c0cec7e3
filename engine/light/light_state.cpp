// Light records and what the device is told of them.
#include "engine/light/light_state.h"

#include <algorithm>
#include <bit>

#include "engine/display/services.h"

namespace vanta::light {

namespace {

// Packs three channels as 0xAARRGGBB with alpha forced to 255; for example {0x10, 0x20, 0x30}
// gives 0xFF102030. ApplyFog masks the alpha byte off again for the fog colour.
std::uint32_t Rgb(const std::uint8_t rgb[3]) {
  return 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
}

}  // namespace

// The state is allocated on the first call and never freed. The module's Construct resets it by
// assigning a fresh LightState to this same object.
LightState& State() {
  static auto& state = *new LightState;
  return state;
}

gpu::Device* Device() { return display::GetDevice(); }

LightRecord* FindLight(std::int32_t id) {
  // The unsigned cast turns negative ids into huge values, so one comparison rejects both. For
  // example, -1 becomes 4 294 967 295, which is above MaxId. MaxId itself passes.
  if (static_cast<std::uint32_t>(id) > MaxId) {
    RaiseError(error::LightNumberInvalid);
    return nullptr;
  }
  auto& lights = State().lights;
  const auto found = lights.find(id);
  if (found == lights.end()) {
    RaiseError(error::LightMissing);
    return nullptr;
  }
  return &found->second;
}

void ApplyLight(std::int32_t id, const LightRecord& record) {
  // Without a device the record lives only in the state. The module's ApplyAll sends every record
  // again on a refresh.
  if (gpu::Device* device = Device()) {
    device->SetLight(static_cast<std::uint32_t>(id), record.light);
    device->LightEnable(static_cast<std::uint32_t>(id), record.enabled);
  }
}

void MakeDirectional(LightRecord& record, const gpu::Vector3& direction) {
  gpu::Light& l = record.light;
  // The record's kind and the device light type are kept in step here and in MakePoint.
  record.kind = Directional;
  l.type = gpu::LightType::Directional;
  l.diffuse = {1, 1, 1, 0};
  l.direction = direction;
  // A fixed range with constant attenuation 1 means the directional light has no falloff.
  l.range = 5000;
  l.attenuation0 = 1;
}

void MakePoint(LightRecord& record, const gpu::Vector3& position) {
  gpu::Light& l = record.light;
  record.kind = Point;
  l.type = gpu::LightType::Point;
  l.diffuse = {1, 1, 1, 0};
  l.specular = {1, 1, 1, 1};
  l.position = position;
  // Reapplies the record's stored range (1000 for a new record), so the point light gets its
  // attenuation from that range.
  SetRange(record, record.range);
}

// Attenuation 1 / (1 + 9 d² / range²): one half at a third of the range, a tenth at the range.
void SetRange(LightRecord& record, float range) {
  record.range = range;
  record.light.range = range;
  record.light.attenuation0 = 1;
  record.light.attenuation1 = 0;
  // For range 300, attenuation2 = 1 / 100² = 0.0001. At d = 100 the light is 1 / (1 + 1) = 0.5,
  // and at d = 300 it is 1 / (1 + 9) = 0.1.
  record.light.attenuation2 = 1 / ((range / 3) * (range / 3));
}

LightRecord MainLight() {
  LightRecord record;
  MakeDirectional(record, {0.1f, -0.7f, 0.2f});
  return record;
}

void ApplyAmbient() {
  LightState& s = State();
  std::uint8_t scaled[3];
  // The sum is done in int, so each channel is scaled and then clamped. For example, 200 at 25%
  // gives 50, 255 at 150% gives 382 and is clamped to 255, and any negative percent gives 0.
  for (int c = 0; c < 3; ++c)
    scaled[c] = static_cast<std::uint8_t>(
        std::clamp(s.ambient[c] * s.ambientPercent / 100, 0, 255));
  if (gpu::Device* device = Device()) device->SetRenderState(gpu::rs::Ambient, Rgb(scaled));
}

void ApplyFog(bool on) {
  LightState& s = State();
  // The switch is recorded in the camera data even without a device, so ApplyAll and the matrix
  // draw pass read it later.
  if (s.core) s.core->Camera.fogOn = on ? 1 : 0;
  gpu::Device* device = Device();
  if (!device) return;
  device->SetRenderState(gpu::rs::FogEnable, on ? 1 : 0);
  // Switching fog off leaves the device's fog colour and distances as they were.
  if (!on) return;
  device->SetRenderState(gpu::rs::FogColor, Rgb(s.fog) & 0xFFFFFFu);
  device->SetRenderState(gpu::rs::FogVertexMode, gpu::fogmode::Linear);
  // The device takes each float distance as its raw bit pattern in the 32-bit state value.
  device->SetRenderState(gpu::rs::FogStart, std::bit_cast<std::uint32_t>(s.fogStart));
  device->SetRenderState(gpu::rs::FogEnd, std::bit_cast<std::uint32_t>(s.fogEnd));
}

}  // namespace vanta::light
