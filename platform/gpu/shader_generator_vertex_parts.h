// The 3D vertex pipeline's share of the shader generator: its part of the program key, and the
// GLSL pieces the vertex shader is assembled from (camera space with vertex blending, generated
// texture coordinates, clip distances, per-vertex lighting).
#pragma once

#include <cstdint>
#include <string>

#include "platform/gpu/shader_generator.h"

namespace vanta::gpu {

// Key. Texture-coordinate generation is read per stage (TexGenOf); the rest after the stages.
TexGen TexGenOf(std::uint32_t texCoordIndex, const VertexLayout& layout);
std::uint8_t GeneratedComponents(TexGen generation);
void StoreVertexPipeline(const DeviceState& state, const VertexLayout& layout, ProgramKey& key);

// Camera space: `vec4 eye` (position) and, where something reads it, `vec3 normal`.
bool UsesEyeSpace(const ProgramKey& key);
std::string EyeSpaceDeclarations(const ProgramKey& key);
std::string EyeSpace(const ProgramKey& key);
// The coordinates a stage generates, as the vec4 a texture matrix reads.
std::string GeneratedCoordinates(TexGen generation);
std::string ClipDistances(const ProgramKey& key);

// Lighting: replaces `diffuse` and `specular` with the lit colours.
std::string LightingDeclarations(const ProgramKey& key);
std::string Lighting(const ProgramKey& key);

}  // namespace vanta::gpu
