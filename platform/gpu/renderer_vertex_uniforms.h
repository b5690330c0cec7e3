// The values of the 3D vertex pipeline, in std140 uniform blocks by concern, each with its own
// binding point (renderer_uniforms.h), so that a block goes to GL only when its values changed:
// lighting (material, lights already in camera space), clip planes (in camera space) and blend
// matrices (world * view per matrix index). Everything that depends on the view is worked out
// here, once per change, not per vertex.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gpu/device_state.h"

namespace vanta::gpu {

inline constexpr int kBlendMatrixCount = MaxWorldMatrices;

struct LightUniforms {
  float diffuse[4], specular[4], ambient[4];
  float position[4];     // camera space; w: range
  float direction[4];    // unit vector towards the light (directional) or against the spot axis
  float attenuation[4];  // constant, linear, quadratic, spot falloff
  float spot[4];         // cos(theta / 2), cos(phi / 2), 1 / (their difference) or 0
};

struct LightingUniforms {
  float globalAmbient[4];
  float material[4][4];  // diffuse, ambient, specular, emissive
  float power[4];
  LightUniforms lights[MaxLights];  // the enabled lights in ascending index
};

struct ClipPlaneUniforms {
  float planes[MaxClipPlanes][4];  // camera space
};

struct BlendMatrixUniforms {
  float worldView[kBlendMatrixCount][16];
};

extern const char* const kLightingBlockGlsl;
extern const char* const kClipPlaneBlockGlsl;
extern const char* const kBlendMatrixBlockGlsl;

// The lights that light a draw: the enabled ones in ascending index, at most MaxLights.
struct LightSlots {
  std::array<const Light*, MaxLights> lights{};
  int count = 0;
};
LightSlots EnabledLights(const DeviceState& state);

void FillLighting(const DeviceState& state, LightingUniforms& uniforms);
void FillClipPlanes(const DeviceState& state, ClipPlaneUniforms& uniforms);
// Fills matrices 0 to count - 1.
void FillBlendMatrices(const DeviceState& state, int count, BlendMatrixUniforms& uniforms);

}  // namespace vanta::gpu
