// The uniform blocks of the 3D vertex pipeline as the renderer keeps them: each is filled and
// sent (only where its bytes differ) when the program of a draw reads it.
#pragma once

#include <memory>

#include "platform/gpu/renderer_vertex_uniforms.h"
#include "platform/gpu/shader_generator.h"
#include "platform/gpu/uniform_block.h"

namespace vanta::gpu {

class VertexPipelineBlocks {
 public:
  VertexPipelineBlocks();  // while the GL context is current

  // Attaches every block's buffer to its binding point.
  void Bind() const;
  // Brings the blocks the key's program reads up to date with the state.
  void Upload(const DeviceState& state, const ProgramKey& key);

 private:
  UniformBlock eyeSpace_, lighting_, clipPlanes_, blendMatrices_;
  EyeSpaceUniforms eyeSpaceValues_{};
  LightingUniforms lightingValues_{};
  ClipPlaneUniforms clipPlaneValues_{};
  std::unique_ptr<BlendMatrixUniforms> blendMatrixValues_;
};

}  // namespace vanta::gpu
