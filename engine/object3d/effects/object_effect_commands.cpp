// Effects attached to objects and limbs: each mesh records the effect's id, which the object
// renderer looks up when it draws the mesh (mesh_shading.h).
#include <algorithm>

#include "engine/object3d/each_mesh.h"
#include "engine/object3d/effects/effect_table.h"
#include "vanta/effect.h"

namespace vanta {

using namespace object3d;
using namespace object3d::effects;

void SetObjectEffect(int objectId, int effectId) {
  if (!FindObject(objectId) || (effectId >= 1 && !FindEffect(effectId))) return;
  ForEachMeshOf(objectId, [effectId](Mesh& mesh) { mesh.effectId = std::max(effectId, 0); });
}

void SetLimbEffect(int objectId, int limb, int effectId) {
  Object3D* object = FindObject(objectId);
  if (!object) return;
  Frame* frame = FindLimb(*object, limb);
  if (!frame || (effectId >= 1 && !FindEffect(effectId))) return;
  if (!frame->mesh) {
    RaiseError(object3d::error::LimbHasNoMesh);
    return;
  }
  frame->mesh->effectId = std::max(effectId, 0);
}

}  // namespace vanta
