// The values generated programs read from one uniform block (std140; only vec4 and mat4
// members, so the C++ layout matches): transforms, viewport, colours and factors. They change
// without changing the program; the block is uploaded only when its contents differ.
#pragma once

#include <cstdint>

#include "platform/gpu/renderer.h"

namespace vanta::gpu {

struct FixedFunctionUniforms {
  float worldViewProjection[16];
  float worldView[16];
  float textureMatrix[MaxTextureStages][16];
  float viewport[4];        // x, y, width, height in pixels
  float depthMapping[4];    // minZ, 1 / (maxZ - minZ) (0 when equal)
  float textureFactor[4];
  float stageConstant[MaxTextureStages][4];
  float bumpMatrix[MaxTextureStages][4];     // m00, m01, m10, m11
  float bumpLuminance[MaxTextureStages][4];  // scale, offset
  float fogColour[4];
  float fog[4];             // start, end, density, 1 / (end - start) (0 when equal)
  float alphaReference[4];  // reference 0..255
  float point[4];           // size, minimum, maximum
  float pointScale[4];      // A, B, C, viewport height
};

// The block's declaration in GLSL, shared by both shader stages.
extern const char* const kUniformBlockGlsl;
inline constexpr std::uint32_t kUniformBlockBinding = 0;

void FillUniforms(const DeviceState& state, FixedFunctionUniforms& uniforms);

}  // namespace vanta::gpu
