// The vertex pipeline's uniform blocks (see renderer_vertex_blocks.h).
#include "platform/gpu/renderer_vertex_blocks.h"

#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/state_changes.h"

namespace vanta::gpu {

namespace {

// The state groups each block is made from.
constexpr std::uint32_t kLightingFrom = change::Lighting | change::ViewProjection;
constexpr std::uint32_t kClipPlanesFrom = change::ClipPlanes | change::ViewProjection;
constexpr std::uint32_t kBlendMatricesFrom =
    change::World | change::BlendMatrices | change::ViewProjection;

}  // namespace

VertexPipelineBlocks::VertexPipelineBlocks()
    : lighting_(block::Lighting, sizeof(LightingUniforms)),
      clipPlanes_(block::ClipPlanes, sizeof(ClipPlaneUniforms)),
      blendMatrices_(block::BlendMatrices, sizeof(BlendMatrixUniforms)),
      blendMatrixValues_(std::make_unique<BlendMatrixUniforms>()) {}

void VertexPipelineBlocks::Bind() const {
  lighting_.Bind();
  clipPlanes_.Bind();
  blendMatrices_.Bind();
}

void VertexPipelineBlocks::Upload(const DeviceState& state, const ProgramKey& key,
                                  std::uint32_t changed) {
  lightingStale_ |= (changed & kLightingFrom) != 0;
  clipPlanesStale_ |= (changed & kClipPlanesFrom) != 0;
  // Without indices a vertex reaches world matrices 0 to 3 only; the count comes with the
  // program, so a program change fills them again.
  blendMatricesStale_ |= (changed & (kBlendMatricesFrom | change::Program)) != 0;
  const VertexPipelineKey& v = key.vertex;
  if (v.lighting && lightingStale_) {
    FillLighting(state, lightingValues_);
    lighting_.Upload(&lightingValues_, sizeof lightingValues_);
    lightingStale_ = false;
  }
  if (v.clipPlanes && clipPlanesStale_) {
    FillClipPlanes(state, clipPlaneValues_);
    clipPlanes_.Upload(&clipPlaneValues_, sizeof clipPlaneValues_);
    clipPlanesStale_ = false;
  }
  if (v.blendMatrices && blendMatricesStale_) {
    const int count = v.blendIndices == BlendIndexKind::None ? v.blendMatrices : kBlendMatrixCount;
    FillBlendMatrices(state, count, *blendMatrixValues_);
    blendMatrices_.Upload(blendMatrixValues_.get(), count * sizeof blendMatrixValues_->worldView[0]);
    blendMatricesStale_ = false;
  }
}

}  // namespace vanta::gpu
