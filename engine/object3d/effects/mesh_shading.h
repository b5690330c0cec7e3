// What the object renderer calls to draw a mesh through the effect or shaders attached to it.
// For each mesh, after setting its world transform, vertex format, streams and textures:
//
//   const int passes = BeginMeshEffect(mesh, world);  // 0: no effect
//   if (passes == 0) {
//     ApplyMeshShaders(mesh);  // its shader files, or the generated stages
//     <draw the mesh>;
//   } else {
//     for (int pass = 0; pass < passes; ++pass)
//       if (BeginMeshEffectPass(mesh, pass)) <draw the mesh>;
//     EndMeshEffect(mesh);      // the device's state as before BeginMeshEffect
//   }
//
// BeginMeshEffect sets the effect's automatic parameters (world from `world`, view, projection
// and light 0 from the device) and gives texture parameters without a texture of their own the
// mesh's textures in order.
#pragma once

#include "engine/object3d/records.h"
#include "engine/shared/maths/maths.h"

namespace vanta::object3d::effects {

int BeginMeshEffect(const Mesh& mesh, const maths::Matrix& world);
bool BeginMeshEffectPass(const Mesh& mesh, int pass);
void EndMeshEffect(const Mesh& mesh);
void ApplyMeshShaders(const Mesh& mesh);

}  // namespace vanta::object3d::effects
