// A mesh's render switches as device states: fill, lighting, culling, fog, ambient, alpha
// blending and testing, ghost blending, depth, depth bias, material and mipmap bias.
#pragma once

#include "engine/object3d/render/renderer_state.h"

namespace vanta::object3d::render {

inline constexpr std::uint32_t DefaultCull = gpu::cull::CCW;

// The device states the mesh is drawn with; `previous` gives the blend factors kept by ghost
// modes that name none.
MeshStates StatesOf(const Mesh& mesh, const MeshStates& previous, bool fogOn);

// Sends the states that differ from the ones last sent.
void ApplyMeshStates(gpu::Device& device, const Mesh& mesh, bool fogOn);

// The states every layer starts from: solid, lit, no fog, no blending, depth on, vertex colour
// on, the default material, stage 0 texture times diffuse and the other stages off.
void ApplyDrawDefaults(gpu::Device& device);

// The default material: diffuse and ambient white, specular and emissive black, power 10.
gpu::Material DefaultDrawMaterial();

}  // namespace vanta::object3d::render
