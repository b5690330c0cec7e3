// Uniform blocks of generated programs (see renderer_uniforms.h).
#include "platform/gpu/renderer_uniforms.h"

#include <cstring>

#include "platform/gpu/renderer_matrices.h"
#include "platform/gpu/renderer_values.h"

namespace vanta::gpu {

const char* const kDrawMatricesGlsl = R"(layout(std140) uniform DrawMatrices {
  mat4 worldViewProjection;
  mat4 worldView;
  mat4 normalMatrix;
  mat4 projection;
};
)";

const char* const kTextureMatricesGlsl = R"(layout(std140) uniform TextureMatrices {
  mat4 textureMatrix[8];
};
)";

const char* const kFrameValuesGlsl = R"(layout(std140) uniform FrameValues {
  vec4 viewport;
  vec4 depthMapping;
  vec4 textureFactor;
  vec4 stageConstant[8];
  vec4 bumpMatrix[8];
  vec4 bumpLuminance[8];
  vec4 fogColour;
  vec4 fog;
  vec4 alphaReference;
  vec4 point;
  vec4 pointScale;
};
)";

namespace {

// Stored row by row, a matrix reads in GLSL as its transpose, so `m * v` in a shader is D3D's
// `v * m`.
void Store(const Matrix& m, float (&out)[16]) { std::memcpy(out, m.m, sizeof out); }

void StoreColour(std::uint32_t argb, float (&out)[4]) {
  const auto colour = ColourOf(argb);
  std::memcpy(out, colour.data(), sizeof out);
}

float InverseOrZero(float span) { return span != 0.0f ? 1.0f / span : 0.0f; }

}  // namespace

void FillDrawMatrices(const DeviceState& state, const Matrix& viewProjection, DrawMatrices& u) {
  const Matrix& world = state.worlds[0];
  const Matrix worldView = Multiply(world, state.view);
  Store(Multiply(world, viewProjection), u.worldViewProjection);
  Store(worldView, u.worldView);
  Store(Transpose(Inverse(worldView)), u.normalMatrix);
  Store(state.projection, u.projection);
}

void FillTextureMatrices(const DeviceState& state, TextureMatrices& u) {
  for (int stage = 0; stage < MaxTextureStages; ++stage)
    Store(state.textureTransforms[stage], u.textureMatrix[stage]);
}

void FillFrameValues(const DeviceState& state, FrameValues& u) {
  std::memset(&u, 0, sizeof u);
  const Viewport& v = state.viewport;
  u.viewport[0] = static_cast<float>(v.x);
  u.viewport[1] = static_cast<float>(v.y);
  u.viewport[2] = static_cast<float>(v.width);
  u.viewport[3] = static_cast<float>(v.height);
  u.depthMapping[0] = v.minZ;
  u.depthMapping[1] = InverseOrZero(v.maxZ - v.minZ);

  StoreColour(state.renderStates[rs::TextureFactor], u.textureFactor);
  for (int stage = 0; stage < MaxTextureStages; ++stage) {
    const auto& s = state.stageStates[stage];
    StoreColour(s[tss::Constant], u.stageConstant[stage]);
    const TextureStageStateType bump[4] = {tss::BumpEnvMat00, tss::BumpEnvMat01,
                                           tss::BumpEnvMat10, tss::BumpEnvMat11};
    for (int i = 0; i < 4; ++i) u.bumpMatrix[stage][i] = std::bit_cast<float>(s[bump[i]]);
    u.bumpLuminance[stage][0] = std::bit_cast<float>(s[tss::BumpEnvLScale]);
    u.bumpLuminance[stage][1] = std::bit_cast<float>(s[tss::BumpEnvLOffset]);
  }

  StoreColour(state.renderStates[rs::FogColor], u.fogColour);
  const float start = RenderStateFloat(state, rs::FogStart);
  const float end = RenderStateFloat(state, rs::FogEnd);
  u.fog[0] = start;
  u.fog[1] = end;
  u.fog[2] = RenderStateFloat(state, rs::FogDensity);
  u.fog[3] = InverseOrZero(end - start);
  u.alphaReference[0] = static_cast<float>(state.renderStates[rs::AlphaRef] & 0xFF);

  u.point[0] = RenderStateFloat(state, rs::PointSize);
  u.point[1] = RenderStateFloat(state, rs::PointSizeMin);
  u.point[2] = RenderStateFloat(state, rs::PointSizeMax);
  u.pointScale[0] = RenderStateFloat(state, rs::PointScaleA);
  u.pointScale[1] = RenderStateFloat(state, rs::PointScaleB);
  u.pointScale[2] = RenderStateFloat(state, rs::PointScaleC);
  u.pointScale[3] = static_cast<float>(v.height);
}

}  // namespace vanta::gpu
