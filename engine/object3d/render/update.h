// The update that precedes each camera's drawing: meshes packed into device buffers (and changed
// vertices copied there), objects in texture order, and the objects the camera can see.
#pragma once

#include "engine/object3d/render/renderer_state.h"

namespace vanta::object3d::render {

// Runs the update for the camera being drawn; fills RendererState().visible.
void UpdateForCamera(gpu::Device& device);

// Packs every object whose buffers are out of date and uploads changed vertices.
void RefreshBuffers(gpu::Device& device);

}  // namespace vanta::object3d::render
