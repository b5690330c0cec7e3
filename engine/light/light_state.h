// The light module's state: the light records by id (each a device light description, its kind
// and range, and whether it is on), the ambient light and fog settings, and the checks every
// command runs on its light id.
#pragma once

#include <cstdint>
#include <map>

#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::light {

enum Kind : std::int32_t { Directional = 1, Point = 2, Spot = 3 };

struct LightRecord {
  gpu::Light light;
  std::int32_t kind = Directional;
  bool enabled = true;
  float range = 1000.0f;  // of point and spot lights
};

struct LightState {
  std::map<std::int32_t, LightRecord> lights;
  std::uint8_t ambient[3] = {255, 255, 255};
  std::int32_t ambientPercent = 25;
  std::uint8_t fog[3] = {0, 0, 0};
  float fogStart = 0, fogEnd = 3000;
  CoreData* core = nullptr;
};

LightState& State();
gpu::Device* Device();  // the display's device, or null

namespace error {
inline constexpr int LightNumberInvalid = 7301, LightExists = 7302, LightMissing = 7303,
                     LightZero = 7305;
}
inline constexpr std::uint32_t MaxId = 22000000u;

// The light `id`: 7301 for an id above 22 000 000 (or negative), 7303 for a missing one; null
// then.
LightRecord* FindLight(std::int32_t id);

// Sends the light's description and switch to the device under its id.
void ApplyLight(std::int32_t id, const LightRecord& record);

// The record made a light of that kind (its colours white, as the kinds start).
void MakeDirectional(LightRecord& record, const gpu::Vector3& direction);
void MakePoint(LightRecord& record, const gpu::Vector3& position);
void SetRange(LightRecord& record, float range);

// Light 0 as the module starts it: directional, shining along (0.1, -0.7, 0.2).
LightRecord MainLight();

// The device's ambient colour from the ambient colour and percentage; the fog states.
void ApplyAmbient();
void ApplyFog(bool on);

}  // namespace vanta::light
