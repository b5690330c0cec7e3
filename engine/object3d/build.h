// Making a new object around meshes that are already built.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/object3d/records.h"

namespace vanta::object3d {

// A frame named `name` carrying `mesh` (which may be null).
std::unique_ptr<Frame> NewFrame(std::string name, std::unique_ptr<Mesh> mesh);

// Sets `object` up (its frames in place), puts image `stageImage` (0: none) on stage 0 of every
// mesh (nullopt: the meshes keep their textures) and stores it at `id`, which CheckFreeId
// passed. Raises `failure` when the set-up cannot be done and 9706 when the table cannot grow;
// null then, with nothing changed.
Object3D* AddObject(std::int32_t id, std::unique_ptr<Object3D> object, int failure,
                    std::optional<std::int32_t> stageImage = 0);

// An object of one root frame named `name` carrying `mesh`, made by AddObject; raises `failure`
// when `mesh` is null (its storage failed).
Object3D* AddOneMeshObject(std::int32_t id, std::string name, std::unique_ptr<Mesh> mesh,
                           int failure, std::optional<std::int32_t> stageImage = 0);

}  // namespace vanta::object3d
