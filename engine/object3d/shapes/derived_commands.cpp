// Objects made from other geometry: a copy of a table mesh, a copy of a limb (baked into one mesh
// or as the limb's whole subtree), and an empty mesh of a given format for the program to fill.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/camera/services.h"
#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/setup.h"
#include "vanta/object.h"

namespace vanta {

namespace {

using namespace object3d;

constexpr std::int32_t MaxIndices = 65535;

// The limb's mesh with the limb's pose and the source's scale and rotation baked in.
std::unique_ptr<Mesh> BakedLimbMesh(const Object3D& source, const Frame& limb) {
  std::unique_ptr<Mesh> mesh = CopyMesh(*limb.mesh);
  if (!mesh) return nullptr;
  TransformMesh(*mesh, maths::Multiply(limb.combinedMatrix, source.scaleRotationMatrix));
  mesh->restVertices.clear();
  mesh->bones.clear();  // bound to frames the new object does not have
  return mesh;
}

// The limb's subtree as a new object whose root is the copy of the limb; meshes are copied and
// keep only the bones whose frames came along. False when memory is short.
bool CopySubtree(const Object3D& source, const Frame& limb, Object3D& copy) {
  std::unordered_map<const Frame*, Frame*> copies;
  for (const Frame* frame : source.frameList) {
    if (!InSubtree(frame, &limb)) continue;
    std::unique_ptr<Mesh> mesh;
    if (frame->mesh && !(mesh = CopyMesh(*frame->mesh))) return false;
    auto added = NewFrame(frame == &limb ? "limbmesh" : frame->name, std::move(mesh));
    added->restMatrix = frame->restMatrix;
    added->offset = frame->offset;
    added->scale = frame->scale;
    added->rotation = frame->rotation;
    copies[frame] = added.get();
    copy.frames.push_back(std::move(added));
  }
  // frameList is in hierarchy order, so parents are linked before their children.
  for (const Frame* frame : source.frameList)
    if (auto found = copies.find(frame); found != copies.end())
      AppendChild(copy, frame == &limb ? nullptr : copies.at(frame->parent), *found->second);
  Frame& root = *copies.at(&limb);
  if (!root.mesh) {
    const auto largest = std::max_element(
        source.meshList.begin(), source.meshList.end(),
        [](const Mesh* a, const Mesh* b) { return a->vertexCount < b->vertexCount; });
    if (largest != source.meshList.end() && !(root.mesh = CopyMesh(**largest))) return false;
  }
  std::unordered_set<std::string> names;
  for (const auto& frame : copy.frames) names.insert(frame->name);
  for (const auto& frame : copy.frames)
    if (frame->mesh)
      std::erase_if(frame->mesh->bones,
                    [&](const Bone& bone) { return !names.contains(bone.frameName); });
  return true;
}

// Objects made from meshes place the camera by their base size.
void PlaceCameraFor(const Object3D* object) {
  if (object) camera::PlaceForNewObject(object->baseSize);
}

}  // namespace

void MakeObjectFromMesh(int id, int meshId, int imageId) {
  if (!CheckFreeId(id)) return;
  const Mesh* mesh = FindMesh(meshId);
  if (!mesh || (imageId != 0 && !CheckImageForCommand(imageId))) return;
  PlaceCameraFor(AddOneMeshObject(id, "mesh", CopyMesh(*mesh), error::MeshStorageFailed, imageId));
}
void MakeObjectFromMesh(int id, int meshId) { MakeObjectFromMesh(id, meshId, 0); }

void MakeObjectFromLimb(int newId, int sourceId, int limb, int mode) {
  if (!CheckFreeId(newId)) return;
  Object3D* source = FindObject(sourceId);
  if (!source) return;
  const Frame* frame = FindLimb(*source, limb);
  if (!frame) return;
  if (mode == 1) {
    auto copy = std::make_unique<Object3D>();
    if (!CopySubtree(*source, *frame, *copy)) {
      RaiseError(error::MeshStorageFailed);
      return;
    }
    PlaceCameraFor(AddObject(newId, std::move(copy), error::MeshStorageFailed, std::nullopt));
    return;
  }
  if (!frame->mesh) {
    RaiseError(error::LimbMissing);
    return;
  }
  PlaceCameraFor(AddOneMeshObject(newId, "limbmesh", BakedLimbMesh(*source, *frame),
                                  error::MeshStorageFailed, std::nullopt));
}
void MakeObjectFromLimb(int newId, int sourceId, int limb) {
  MakeObjectFromLimb(newId, sourceId, limb, 0);
}

void MakeObjectMesh(int id, std::uint32_t fvf, int vertexCount, int indexCount) {
  Object3D* object = FindObject(id);
  if (!object) return;
  // 16-bit indices reach 65 536 vertices; a mesh without indices may hold more.
  const bool countsFit = vertexCount >= 1 && indexCount >= 0 && indexCount <= MaxIndices &&
                         (indexCount == 0 || vertexCount <= MaxIndices + 1);
  std::unique_ptr<Mesh> mesh = countsFit ? NewMesh(fvf, vertexCount, indexCount) : nullptr;
  if (!mesh) {
    RaiseError(error::MeshStorageFailed);
    return;
  }
  ForgetLocksOf(*object);
  object->frames.clear();
  object->frames.push_back(NewFrame("", std::move(mesh)));
  object->rootFrame = object->frames.back().get();
  if (!SetUpObject(*object)) {
    RaiseError(error::MeshStorageFailed);
    return;
  }
  SetStageImage(*object->meshList.front(), 0, 0);
  object->collisionShape = 2;
  object->axisAligned = false;
  camera::PlaceForNewObject(100);
}

}  // namespace vanta
