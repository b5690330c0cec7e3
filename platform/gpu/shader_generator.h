// The fixed-function shader generator: the key of everything in a draw's state that changes the
// GLSL (values that only change numbers travel as uniforms, see renderer_uniforms.h), and the
// vertex and fragment shader text for a key.
//
// Not generated yet, with their places marked in the vertex shader: per-vertex lighting (with
// LIGHTING on, vertices are coloured as with it off) and texture-coordinate generation (the
// TEXCOORDINDEX flags; the index is used as a plain set number).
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

// Every member is a byte, so keys compare and hash as plain memory.
struct StageKey {
  std::uint8_t colourOp = 0, colourArg[3] = {}, alphaOp = 0, alphaArg[3] = {};  // [0] is Arg0
  std::uint8_t resultToTemp = 0;
  TextureKind texture = TextureKind::None;
  TextureSwizzle swizzle = TextureSwizzle::Rgba;
  std::uint8_t texCoordSet = 0, texCoordComponents = 0;  // components: 0 when the set is absent
  std::uint8_t transformCount = 0, projected = 0;
  bool operator==(const StageKey&) const = default;
};

struct ProgramKey {
  std::uint8_t pretransformed = 0, hasDiffuse = 0, hasSpecular = 0, hasPSize = 0;
  std::uint8_t flatShading = 0, specularAdd = 0;
  FogKind fog = FogKind::None;
  std::uint8_t fogFormula = 0, rangeFog = 0, fogUsesW = 0;
  std::uint8_t alphaFunction = 0;  // 0: no alpha test
  std::uint8_t points = 0;  // a point list: only then does the vertex shader size points
  std::uint8_t pointScale = 0, pointSprite = 0;
  std::uint8_t stageCount = 0;  // stages before the first disabled one
  std::array<StageKey, MaxTextureStages> stages{};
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

// Names the generated shaders use for attributes, bound to renderer_layout.h's locations.
std::string AttributeName(std::uint32_t location);

}  // namespace vanta::gpu
