// Running a change over every mesh of an object, for the commands that set render switches,
// materials and textures.
#pragma once

#include "engine/object3d/object_state.h"

namespace vanta::object3d {

// Calls change(mesh) for every mesh of object `id` (instances refused), then returns the object
// (null when the id fails its checks).
template <typename Change>
Object3D* ForEachMeshOf(int id, Change change) {
  Object3D* object = FindObject(id);
  if (object)
    for (Mesh* mesh : object->meshList) change(*mesh);
  return object;
}

// Calls visit(mesh) for every mesh of every object (instances have none of their own) and of
// the mesh table.
template <typename Visit>
void ForEveryMesh(Visit visit) {
  ObjectState& s = State();
  for (std::int32_t id : s.objects.live)
    if (Object3D* object = ObjectAt(id))
      for (Mesh* mesh : object->meshList) visit(*mesh);
  for (auto& mesh : s.meshes.slots)
    if (mesh) visit(*mesh);
}

// Whether an object is drawn outside the main layer: any of its layer flags set.
inline void DeriveLayer(Object3D& object) {
  object.outsideMainLayer =
      object.noZDepth || object.transparentSorted || object.locked || object.ghost;
}

}  // namespace vanta::object3d
