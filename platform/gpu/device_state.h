// The device's state record: every render, texture-stage and sampler state, transforms, lights,
// material, clip planes, viewport, scissor, bound textures, vertex format and streams. The
// device's Set/Get calls read and write it; the renderer draws from it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

inline constexpr int MaxLights = 8;  // lights that can be enabled at once
inline constexpr int MaxClipPlanes = 6;
inline constexpr int MaxStreams = 16;
inline constexpr int MaxWorldMatrices = 256;

struct StreamSource {
  VertexBuffer* buffer = nullptr;  // holds a reference while bound
  std::uint32_t offset = 0, stride = 0;
  std::uint32_t frequency = 1;     // SetStreamSourceFreq's setting
};

// The constant registers of one shader stage.
template <std::uint32_t Floats>
struct ShaderConstants {
  std::array<std::array<float, 4>, Floats> floats{};
  std::array<std::array<std::int32_t, 4>, shaderconst::Ints> ints{};
  std::array<std::int32_t, shaderconst::Bools> bools{};
};

struct DeviceState {
  std::array<std::uint32_t, rs::Count> renderStates{};
  std::array<std::array<std::uint32_t, tss::Count>, MaxTextureStages> stageStates{};
  std::array<std::array<std::uint32_t, ss::Count>, MaxSamplers> samplerStates{};
  Matrix view, projection;
  std::array<Matrix, MaxTextureStages> textureTransforms{};
  std::array<Matrix, MaxWorldMatrices> worlds{};
  std::map<std::uint32_t, Light> lights;       // set lights by index
  std::map<std::uint32_t, bool> lightEnabled;
  Material material;
  std::array<std::array<float, 4>, MaxClipPlanes> clipPlanes{};
  Viewport viewport;
  Rect scissor;
  std::array<BaseTexture*, MaxSamplers> textures{};  // hold references while bound
  std::uint32_t fvf = 0;
  VertexDeclaration* declaration = nullptr;          // holds a reference while set
  std::array<StreamSource, MaxStreams> streams{};
  IndexBuffer* indices = nullptr;                    // holds a reference while set
  VertexShader* vertexShader = nullptr;              // hold a reference while set
  PixelShader* pixelShader = nullptr;
  ShaderConstants<shaderconst::VertexFloats> vertexConstants;
  ShaderConstants<shaderconst::PixelFloats> pixelConstants;

  // The matrix of a transform type; identity for a type the device does not keep.
  const Matrix& Transform(TransformType type) const;
  // Where the matrix of a type is kept; null for a type the device does not keep.
  Matrix* TransformSlot(TransformType type);
};

// A new device's state: every state at its documented default value, identity transforms.
DeviceState DefaultDeviceState();

}  // namespace vanta::gpu
