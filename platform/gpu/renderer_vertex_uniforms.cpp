// Values of the 3D vertex pipeline (see renderer_vertex_uniforms.h). Lights and clip planes are
// given in world space, as fixed-function drawing takes them, and carried into camera space with
// the current view: a plane stays where it is in the world when the camera moves.
#include "platform/gpu/renderer_vertex_uniforms.h"

#include <cmath>
#include <cstring>

#include "platform/gpu/renderer_matrices.h"
#include "platform/gpu/renderer_values.h"

namespace vanta::gpu {

const char* const kLightingBlockGlsl = R"(struct Light {
  vec4 diffuse;
  vec4 specular;
  vec4 ambient;
  vec4 position;
  vec4 direction;
  vec4 attenuation;
  vec4 spot;
};
layout(std140) uniform Lighting {
  vec4 globalAmbient;
  vec4 material[4];
  vec4 power;
  Light lights[8];
};
)";

const char* const kClipPlaneBlockGlsl = R"(layout(std140) uniform ClipPlanes {
  vec4 clipPlanes[6];
};
)";

const char* const kBlendMatrixBlockGlsl = R"(layout(std140) uniform BlendMatrices {
  mat4 blendWorldView[256];
};
)";

namespace {

using Vector4 = std::array<float, 4>;

void Store(const Matrix& m, float (&out)[16]) { std::memcpy(out, m.m, sizeof out); }
void Store(const Vector4& v, float (&out)[4]) { std::memcpy(out, v.data(), sizeof out); }
void Store(const ColourValue& c, float (&out)[4]) { Store(Vector4{c.r, c.g, c.b, c.a}, out); }

// -normalize(direction * view): the unit vector from a lit point towards a light shining along
// `direction`; zero for a zero direction.
Vector4 TowardsLight(const Vector3& direction, const Matrix& view) {
  Vector4 v = Transform({direction.x, direction.y, direction.z, 0.0f}, view);
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0.0f) return {};
  return {-v[0] / length, -v[1] / length, -v[2] / length, 0.0f};
}

void StoreLight(const Light& light, const Matrix& view, LightUniforms& u) {
  Store(light.diffuse, u.diffuse);
  Store(light.specular, u.specular);
  Store(light.ambient, u.ambient);
  Vector4 position = Transform({light.position.x, light.position.y, light.position.z, 1.0f}, view);
  position[3] = light.range;
  Store(position, u.position);
  Store(TowardsLight(light.direction, view), u.direction);
  Store(Vector4{light.attenuation0, light.attenuation1, light.attenuation2, light.falloff},
        u.attenuation);
  const float inner = std::cos(light.theta / 2), outer = std::cos(light.phi / 2);
  Store(Vector4{inner, outer, inner != outer ? 1.0f / (inner - outer) : 0.0f, 0.0f}, u.spot);
}

}  // namespace

LightSlots EnabledLights(const DeviceState& state) {
  LightSlots slots;
  for (const auto& [index, enabled] : state.lightEnabled) {
    if (!enabled) continue;
    const auto light = state.lights.find(index);
    if (light == state.lights.end()) continue;
    slots.lights[slots.count++] = &light->second;
    if (slots.count == MaxLights) break;
  }
  return slots;
}

void FillLighting(const DeviceState& state, LightingUniforms& u) {
  std::memset(&u, 0, sizeof u);
  const auto ambient = ColourOf(state.renderStates[rs::Ambient]);
  Store(Vector4{ambient[0], ambient[1], ambient[2], ambient[3]}, u.globalAmbient);
  const Material& m = state.material;
  Store(m.diffuse, u.material[0]);
  Store(m.ambient, u.material[1]);
  Store(m.specular, u.material[2]);
  Store(m.emissive, u.material[3]);
  u.power[0] = m.power;
  const Matrix& view = state.Transform(ts::View);
  const LightSlots slots = EnabledLights(state);
  for (int n = 0; n < slots.count; ++n) StoreLight(*slots.lights[n], view, u.lights[n]);
}

void FillClipPlanes(const DeviceState& state, ClipPlaneUniforms& u) {
  // A camera-space point p is world point p * inverse(view), so the plane dotted with the latter
  // equals inverse(view) * plane (a column) dotted with p.
  const Matrix inverseView = Inverse(state.Transform(ts::View));
  for (int n = 0; n < MaxClipPlanes; ++n) {
    const auto& plane = state.clipPlanes[n];
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += inverseView.m[row][k] * plane[k];
      u.planes[n][row] = sum;
    }
  }
}

void FillBlendMatrices(const DeviceState& state, int count, BlendMatrixUniforms& u) {
  const Matrix& view = state.Transform(ts::View);
  for (int n = 0; n < count && n < kBlendMatrixCount; ++n) {
    Store(Multiply(state.Transform(ts::World(n)), view), u.worldView[n]);
  }
}

}  // namespace vanta::gpu
