// The fixed-function shader generator: the key of everything in a draw's state that changes the
// GLSL (values that only change numbers travel as uniforms, see renderer_uniforms.h), and the
// vertex and fragment shader text for a key.
//
// The 3D part of the vertex pipeline (camera space, vertex blending, lighting, generated texture
// coordinates, user clip planes) has its key in VertexPipelineKey and its GLSL in
// shader_generator_eye_space.cpp and shader_generator_lighting.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gpu/renderer.h"
#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/renderer_primitives.h"

namespace vanta::gpu {

enum class TextureKind : std::uint8_t { None, Missing, Flat, Cube, Volume };  // Missing: no texture set
// Kinds with a texture to sample (Flat by two coordinates, Cube and Volume by three).
inline bool IsSampled(TextureKind kind) {
  return kind == TextureKind::Flat || kind == TextureKind::Cube || kind == TextureKind::Volume;
}
enum class TextureSwizzle : std::uint8_t { Rgba, Opaque, Luminance, LuminanceAlpha, AlphaOnly };
enum class FogKind : std::uint8_t { None, Vertex, Table, SpecularAlpha };
// Texture coordinates a stage generates in place of a vertex's set (TEXCOORDINDEX's high word).
enum class TexGen : std::uint8_t { None, CameraNormal, CameraPosition, Reflection, SphereMap };
// Where a material colour comes from.
enum class ColourSource : std::uint8_t { Material, Diffuse, Specular };

// Every member is a byte, so keys compare and hash as plain memory.
struct StageKey {
  std::uint8_t colourOp = 0, colourArg[3] = {}, alphaOp = 0, alphaArg[3] = {};  // [0] is Arg0
  std::uint8_t resultToTemp = 0;
  TextureKind texture = TextureKind::None;
  TextureSwizzle swizzle = TextureSwizzle::Rgba;
  std::uint8_t texCoordSet = 0, texCoordComponents = 0;  // components: 0 when the set is absent
  std::uint8_t transformCount = 0, projected = 0;
  TexGen texGen = TexGen::None;
  bool operator==(const StageKey&) const = default;
};

// What the 3D vertex pipeline needs of a draw's state (all zero for pre-transformed vertices).
struct VertexPipelineKey {
  std::uint8_t lighting = 0, hasNormal = 0, normalizeNormals = 0, localViewer = 0;
  std::uint8_t specular = 0;  // specular light is computed
  // Diffuse, ambient, specular and emissive colour sources, resolved against the vertex.
  ColourSource sources[4] = {};
  // Light slots (the enabled lights in ascending index), 2 bits each: 0 none or a LightType.
  std::uint8_t lightKinds[2] = {};
  std::uint8_t clipPlanes = 0;     // bit n: plane n clips
  std::uint8_t blendMatrices = 0;  // 0: no blending; otherwise 1 to 4 matrices per vertex
  BlendIndexKind blendIndices = BlendIndexKind::None;  // None: world matrices 0, 1, ...
  bool operator==(const VertexPipelineKey&) const = default;
};
inline constexpr int kSourceDiffuse = 0, kSourceAmbient = 1, kSourceSpecular = 2,
                     kSourceEmissive = 3;
// The light kind in slot n (0: no light there).
inline std::uint32_t LightKindAt(const VertexPipelineKey& key, int slot) {
  return (key.lightKinds[slot / 4] >> ((slot % 4) * 2)) & 3u;
}

struct ProgramKey {
  std::uint8_t pretransformed = 0, hasDiffuse = 0, hasSpecular = 0, hasPSize = 0;
  std::uint8_t flatShading = 0, specularAdd = 0;
  FogKind fog = FogKind::None;
  std::uint8_t fogFormula = 0, rangeFog = 0, fogUsesW = 0;
  std::uint8_t alphaFunction = 0;  // 0: no alpha test
  std::uint8_t points = 0;  // a point list: only then does the vertex shader size points
  std::uint8_t pointScale = 0, pointSprite = 0;
  std::uint8_t stageCount = 0;  // stages before the first disabled one
  // A pixel shader object takes the generated pixel stage's place: the vertex stage writes
  // every stage's coordinates and the fog factor for it.
  std::uint8_t pixelShaderBound = 0;
  std::array<StageKey, MaxTextureStages> stages{};
  VertexPipelineKey vertex;
  bool operator==(const ProgramKey&) const = default;
};

struct ProgramKeyHash {
  std::size_t operator()(const ProgramKey& key) const;
};

ProgramKey BuildProgramKey(const DeviceState& state, const VertexLayout& layout,
                           PrimitiveClass primitiveClass,
                           const std::array<GlTextureBinding, MaxTextureStages>& textures);

std::string VertexShaderSource(const ProgramKey& key);
std::string FragmentShaderSource(const ProgramKey& key);
// A translated pixel stage (shader_record.h) followed by what fixed-function drawing does after
// the pixel shader: the alpha test and, when `fogged` (shader models below 3.0), fog.
std::string PixelShaderWithFixedFunctionEnd(const std::string& text, const ProgramKey& key,
                                            bool fogged);

// Names the generated shaders use for attributes, bound to renderer_layout.h's locations.
std::string AttributeName(std::uint32_t location);

}  // namespace vanta::gpu
