// The uniform blocks of the 3D vertex pipeline as the renderer keeps them: each is filled and
// sent (only where its bytes differ) when the program of a draw reads it and a state it is made
// from changed since it was last filled.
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
  // Brings the blocks the key's program reads up to date with the state, given the state
  // groups that changed since the last call (state_changes.h).
  void Upload(const DeviceState& state, const ProgramKey& key, std::uint32_t changed);
  // Every block is filled again at its next upload.
  void Invalidate() { lightingStale_ = clipPlanesStale_ = blendMatricesStale_ = true; }

 private:
  UniformBlock lighting_, clipPlanes_, blendMatrices_;
  // Changed since the block was last filled (while no program read it, changes pile up here).
  bool lightingStale_ = true, clipPlanesStale_ = true, blendMatricesStale_ = true;
  LightingUniforms lightingValues_{};
  ClipPlaneUniforms clipPlaneValues_{};
  std::unique_ptr<BlendMatrixUniforms> blendMatrixValues_;
};

}  // namespace vanta::gpu
