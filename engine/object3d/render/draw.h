// Drawing one object: its world matrix, its field of view, then every frame's mesh with the
// mesh's states, stream, layout, textures and one draw call.
#pragma once

#include "engine/object3d/render/renderer_state.h"
#include "vanta/core.h"

namespace vanta::object3d::render {

// Draws `object` (its source's meshes for an instance) for camera `cameraId`.
void DrawObject(gpu::Device& device, Object3D& object, std::int32_t cameraId, CoreData* core);

}  // namespace vanta::object3d::render
