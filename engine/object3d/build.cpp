// New objects: set-up, first texture and a place in the table.
#include "engine/object3d/build.h"

#include "engine/object3d/mesh.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/setup.h"

namespace vanta::object3d {

std::unique_ptr<Frame> NewFrame(std::string name, std::unique_ptr<Mesh> mesh) {
  auto frame = std::make_unique<Frame>();
  frame->name = std::move(name);
  frame->mesh = std::move(mesh);
  return frame;
}

Object3D* AddObject(std::int32_t id, std::unique_ptr<Object3D> object, int failure,
                    std::optional<std::int32_t> stageImage) {
  if (!SetUpObject(*object)) {
    RaiseError(failure);
    return nullptr;
  }
  if (stageImage)
    for (Mesh* mesh : object->meshList) SetStageImage(*mesh, 0, *stageImage);
  Object3D* added = object.get();
  return InsertObject(id, std::move(object)) ? added : nullptr;
}

Object3D* AddOneMeshObject(std::int32_t id, std::string name, std::unique_ptr<Mesh> mesh,
                           int failure, std::optional<std::int32_t> stageImage) {
  if (!mesh) {
    RaiseError(failure);
    return nullptr;
  }
  auto object = std::make_unique<Object3D>();
  object->frames.push_back(NewFrame(std::move(name), std::move(mesh)));
  object->rootFrame = object->frames.back().get();
  return AddObject(id, std::move(object), failure, stageImage);
}

}  // namespace vanta::object3d
