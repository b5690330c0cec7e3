// The values generated programs read, in std140 uniform blocks grouped by how often they change
// (only vec4 and mat4 members, so the C++ layouts match): the per-draw matrices, the texture
// matrices, and the frame values (viewport, colours, factors, fog, points) here; the vertex
// pipeline's lighting, clip planes and blend matrices in renderer_vertex_uniforms.h. Each block
// is filled and uploaded only when a state it is made from changed (state_changes.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gpu/renderer.h"

namespace vanta::gpu {

struct DrawMatrices {  // change::World, change::ViewProjection
  float worldViewProjection[16];
  float worldView[16];
  float normalMatrix[16];  // inverse transpose of world * view
  float projection[16];
};

struct TextureMatrices {  // change::TextureTransforms
  float textureMatrix[MaxTextureStages][16];
};

struct FrameValues {  // change::Values, change::Viewport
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

// Binding points of the blocks.
namespace block {
inline constexpr std::uint32_t DrawMatrices = 0, TextureMatrices = 1, FrameValues = 2,
                               Lighting = 3, ClipPlanes = 4, BlendMatrices = 5;
}

// The blocks' declarations in GLSL, and their names as programs bind them.
extern const char* const kDrawMatricesGlsl;
extern const char* const kTextureMatricesGlsl;
extern const char* const kFrameValuesGlsl;
struct BlockName {
  const char* name;
  std::uint32_t binding;
};
inline constexpr BlockName kUniformBlocks[] = {
    {"DrawMatrices", block::DrawMatrices}, {"TextureMatrices", block::TextureMatrices},
    {"FrameValues", block::FrameValues},   {"Lighting", block::Lighting},
    {"ClipPlanes", block::ClipPlanes},     {"BlendMatrices", block::BlendMatrices}};

// `viewProjection` is view * projection, kept by the caller between changes of either.
void FillDrawMatrices(const DeviceState& state, const Matrix& viewProjection, DrawMatrices& out);
void FillTextureMatrices(const DeviceState& state, TextureMatrices& out);
void FillFrameValues(const DeviceState& state, FrameValues& out);

}  // namespace vanta::gpu
