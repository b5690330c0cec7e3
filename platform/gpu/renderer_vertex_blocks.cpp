// The vertex pipeline's uniform blocks (see renderer_vertex_blocks.h).
#include "platform/gpu/renderer_vertex_blocks.h"

namespace vanta::gpu {

VertexPipelineBlocks::VertexPipelineBlocks()
    : eyeSpace_(kEyeSpaceBinding, sizeof(EyeSpaceUniforms)),
      lighting_(kLightingBinding, sizeof(LightingUniforms)),
      clipPlanes_(kClipPlaneBinding, sizeof(ClipPlaneUniforms)),
      blendMatrices_(kBlendMatrixBinding, sizeof(BlendMatrixUniforms)),
      blendMatrixValues_(std::make_unique<BlendMatrixUniforms>()) {}

void VertexPipelineBlocks::Bind() const {
  eyeSpace_.Bind();
  lighting_.Bind();
  clipPlanes_.Bind();
  blendMatrices_.Bind();
}

void VertexPipelineBlocks::Upload(const DeviceState& state, const ProgramKey& key) {
  const VertexPipelineKey& v = key.vertex;
  if (ReadsEyeSpaceBlock(key)) {
    FillEyeSpace(state, eyeSpaceValues_);
    eyeSpace_.Upload(&eyeSpaceValues_, sizeof eyeSpaceValues_);
  }
  if (v.lighting) {
    FillLighting(state, lightingValues_);
    lighting_.Upload(&lightingValues_, sizeof lightingValues_);
  }
  if (v.clipPlanes) {
    FillClipPlanes(state, clipPlaneValues_);
    clipPlanes_.Upload(&clipPlaneValues_, sizeof clipPlaneValues_);
  }
  if (v.blendMatrices) {
    // Without indices a vertex reaches world matrices 0 to 3 only.
    const int count = v.blendIndices == BlendIndexKind::None ? v.blendMatrices : kBlendMatrixCount;
    FillBlendMatrices(state, count, *blendMatrixValues_);
    blendMatrices_.Upload(blendMatrixValues_.get(), count * sizeof blendMatrixValues_->worldView[0]);
  }
}

}  // namespace vanta::gpu
