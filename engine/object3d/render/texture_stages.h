// A mesh's texture stages on the fixed-function device: per stage its texture, sampler
// addressing and filters, colour and alpha operations and texture coordinates; the stages past
// the mesh's own are switched off.
#pragma once

#include "engine/object3d/render/renderer_state.h"

namespace vanta::object3d::render {

void ApplyTextureStages(gpu::Device& device, const Mesh& mesh);

}  // namespace vanta::object3d::render
