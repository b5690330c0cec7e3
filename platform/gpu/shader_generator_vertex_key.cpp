// The 3D vertex pipeline's part of program keys (see shader_generator_vertex_parts.h).
// Pre-transformed vertices skip all of it: they are never lit, blended or given generated
// coordinates. Clip planes stay in their key so that the shader writes a distance for every plane
// GL clips with (see ClipDistances).
#include <algorithm>

#include "platform/gpu/renderer_vertex_uniforms.h"
#include "platform/gpu/renderer_values.h"
#include "platform/gpu/shader_generator_vertex_parts.h"

namespace vanta::gpu {
namespace {

constexpr std::uint32_t kBlendTweening = 255, kBlendZeroWeights = 256;

ColourSource SourceOf(std::uint32_t source, bool colourVertex, const VertexLayout& layout) {
  if (!colourVertex) return ColourSource::Material;
  if (source == mcs::Color1 && layout.hasDiffuse) return ColourSource::Diffuse;
  if (source == mcs::Color2 && layout.hasSpecular) return ColourSource::Specular;
  return ColourSource::Material;
}

void StoreLighting(const DeviceState& state, const VertexLayout& layout, VertexPipelineKey& v) {
  const auto& r = state.renderStates;
  v.lighting = 1;
  v.normalizeNormals = r[rs::NormalizeNormals] != 0;
  v.specular = r[rs::SpecularEnable] != 0;
  const bool colourVertex = r[rs::ColorVertex] != 0;
  v.sources[kSourceDiffuse] = SourceOf(r[rs::DiffuseMaterialSource], colourVertex, layout);
  v.sources[kSourceAmbient] = SourceOf(r[rs::AmbientMaterialSource], colourVertex, layout);
  v.sources[kSourceSpecular] = SourceOf(r[rs::SpecularMaterialSource], colourVertex, layout);
  v.sources[kSourceEmissive] = SourceOf(r[rs::EmissiveMaterialSource], colourVertex, layout);
  const LightSlots slots = EnabledLights(state);
  for (int n = 0; n < slots.count; ++n) {
    const auto kind = static_cast<std::uint32_t>(slots.lights[n]->type) & 3u;
    v.lightKinds[n / 4] = static_cast<std::uint8_t>(v.lightKinds[n / 4] | kind << ((n % 4) * 2));
  }
}

// Vertex blending: VERTEXBLEND weights (the last matrix takes what they leave of 1), as many as
// the vertex has; with indices, 0WEIGHTS blends one indexed matrix. Tweening is not supported
// and draws unblended.
void StoreBlending(const DeviceState& state, const VertexLayout& layout, VertexPipelineKey& v) {
  const auto& r = state.renderStates;
  const std::uint32_t mode = r[rs::VertexBlend];
  const bool indexed = r[rs::IndexedVertexBlendEnable] != 0 &&
                       layout.blendIndices != BlendIndexKind::None;
  if (mode == kBlendTweening || (mode > 3 && mode != kBlendZeroWeights)) return;
  const std::uint32_t weights = mode == kBlendZeroWeights ? 0 : mode;
  if (weights == 0 && !(indexed && mode == kBlendZeroWeights)) return;
  v.blendMatrices = static_cast<std::uint8_t>(std::min<std::uint32_t>(weights, layout.blendWeights) + 1);
  if (indexed) v.blendIndices = layout.blendIndices;
}

bool ReadsNormal(TexGen generation) {
  return generation == TexGen::CameraNormal || generation == TexGen::Reflection ||
         generation == TexGen::SphereMap;
}

}  // namespace

TexGen TexGenOf(std::uint32_t texCoordIndex, const VertexLayout& layout) {
  if (layout.pretransformed) return TexGen::None;
  switch (texCoordIndex & 0xFFFF0000u) {
    case tci::CameraSpaceNormal: return TexGen::CameraNormal;
    case tci::CameraSpacePosition: return TexGen::CameraPosition;
    case tci::CameraSpaceReflectionVector: return TexGen::Reflection;
    case tci::SphereMap: return TexGen::SphereMap;
    default: return TexGen::None;
  }
}

std::uint8_t GeneratedComponents(TexGen generation) {
  return generation == TexGen::SphereMap ? 2 : 3;
}

void StoreVertexPipeline(const DeviceState& state, const VertexLayout& layout, ProgramKey& key) {
  const auto& r = state.renderStates;
  VertexPipelineKey& v = key.vertex;
  v.clipPlanes = static_cast<std::uint8_t>(r[rs::ClipPlaneEnable] & ((1u << MaxClipPlanes) - 1));
  if (layout.pretransformed) return;
  if (r[rs::Lighting]) StoreLighting(state, layout, v);
  StoreBlending(state, layout, v);
  bool reflects = false, readsNormal = v.lighting != 0;
  for (const StageKey& stage : key.stages) {
    reflects = reflects || stage.texGen == TexGen::Reflection || stage.texGen == TexGen::SphereMap;
    readsNormal = readsNormal || ReadsNormal(stage.texGen);
  }
  v.hasNormal = readsNormal && layout.hasNormal;
  v.localViewer = ((v.lighting && v.specular) || reflects) && r[rs::LocalViewer] != 0;
}

}  // namespace vanta::gpu
