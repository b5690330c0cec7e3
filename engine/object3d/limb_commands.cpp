// Limbs: showing and hiding them (per instance through its limb mask), their offset, rotation
// and scale, adding, removing and relinking them, changing their mesh, and reading them back.
#include <unordered_set>

#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/object_state.h"
#include "engine/object3d/transform.h"
#include "engine/text/returned_text.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

namespace {

// The object's frame of `limb` for a command that edits limbs (instances refused).
struct LimbOf {
  Object3D* object = nullptr;
  Frame* frame = nullptr;
  explicit operator bool() const { return frame != nullptr; }
};
LimbOf FindObjectLimb(int id, int limb) {
  Object3D* object = FindObject(id);
  Frame* frame = object ? FindLimb(*object, limb) : nullptr;
  return {object, frame};
}

// The frame lists and matrices again after the hierarchy changed.
void HierarchyChanged(Object3D& object) {
  RebuildLists(object);
  UpdateFrameMatrices(object);
  object.hierarchyChanged = true;
  object.buffersDirty = true;
}

void LimbMoved(Object3D& object) {
  UpdateFrameMatrices(object);
  object.animationDirty = true;
}

// An instance's mask byte for `limb`: the mask reaches every limb its source has now (limbs
// added since the instance was made start shown); 7023 past them.
std::uint8_t* InstanceMaskByte(Object3D& instance, int limb) {
  if (static_cast<std::uint32_t>(limb) > MaxId) {
    RaiseError(error::LimbNumberInvalid);
    return nullptr;
  }
  const std::size_t limbs = instance.instanceSource->frameList.size();
  if (static_cast<std::size_t>(limb) >= limbs) {
    RaiseError(error::LimbMissing);
    return nullptr;
  }
  if (instance.instanceLimbMask.size() < limbs) instance.instanceLimbMask.resize(limbs, 255);
  return &instance.instanceLimbMask[static_cast<std::size_t>(limb)];
}

void SetLimbShown(int id, int limb, bool shown) {
  Object3D* object = FindObject(id, Instances::Accepted);
  if (!object) return;
  if (object->IsInstance()) {
    if (std::uint8_t* mask = InstanceMaskByte(*object, limb)) *mask = shown ? 1 : 0;
    return;
  }
  if (Frame* frame = FindLimb(*object, limb); frame && frame->mesh) frame->mesh->visible = shown;
}

// A copy of table mesh `meshId`: 7001 / 7003 for the id, `failure` when memory is short.
std::unique_ptr<Mesh> CopyOfTableMesh(int meshId, int failure) {
  const Mesh* mesh = FindMesh(meshId);
  if (!mesh) return nullptr;
  std::unique_ptr<Mesh> copy = CopyMesh(*mesh);
  if (!copy) RaiseError(failure);
  return copy;
}

// `read` of the frame of `limb`, or 0 when the object or limb fails its checks.
template <typename Read>
auto GetLimb(int id, int limb, Read read) -> decltype(read(std::declval<const Frame&>())) {
  const LimbOf found = FindObjectLimb(id, limb);
  return found ? read(*found.frame) : decltype(read(*found.frame)){};
}

}  // namespace

void ShowLimb(int id, int limb) { SetLimbShown(id, limb, true); }
void HideLimb(int id, int limb) { SetLimbShown(id, limb, false); }

void OffsetLimb(int id, int limb, float x, float y, float z) {
  if (LimbOf l = FindObjectLimb(id, limb)) {
    l.frame->offset = {x, y, z};
    LimbMoved(*l.object);
  }
}

void RotateLimb(int id, int limb, float x, float y, float z) {
  if (LimbOf l = FindObjectLimb(id, limb)) {
    l.frame->rotation = {x, y, z};
    LimbMoved(*l.object);
  }
}

void ScaleLimb(int id, int limb, float x, float y, float z) {
  if (LimbOf l = FindObjectLimb(id, limb)) {
    l.frame->scale = {x / 100, y / 100, z / 100};
    LimbMoved(*l.object);
  }
}

void AddLimb(int id, int limb, int meshId) {
  Object3D* object = FindObject(id);
  if (!object) return;
  if (limb != static_cast<int>(object->frameList.size())) {
    RaiseError(error::LimbNotNext);
    return;
  }
  std::unique_ptr<Mesh> copy = CopyOfTableMesh(meshId, error::LimbNotAdded);
  if (!copy) return;
  auto frame = NewFrame("new limb", std::move(copy));
  AppendChild(*object, nullptr, *frame);
  object->frames.push_back(std::move(frame));
  HierarchyChanged(*object);
}

void RemoveLimb(int id, int limb) {
  Object3D* object = FindObject(id);
  if (!object) return;
  if (limb == 0) {
    RaiseError(error::LimbNumberInvalid);
    return;
  }
  Frame* frame = FindLimb(*object, limb);
  if (!frame) return;
  // The limb goes with everything under it; the subtree is marked before anything is freed.
  std::unordered_set<const Frame*> doomed;
  for (const auto& f : object->frames)
    if (InSubtree(f.get(), frame)) doomed.insert(f.get());
  Unlink(*object, *frame);
  std::erase_if(object->frames, [&](const std::unique_ptr<Frame>& f) {
    if (!doomed.contains(f.get())) return false;
    ForgetLockOn(f->mesh.get());
    return true;
  });
  HierarchyChanged(*object);
}

void LinkLimb(int id, int parent, int child) {
  Object3D* object = FindObject(id);
  if (!object) return;
  if (child == 0 || child == parent) {
    RaiseError(error::LimbNumberInvalid);
    return;
  }
  Frame* parentFrame = FindLimb(*object, parent);
  Frame* childFrame = parentFrame ? FindLimb(*object, child) : nullptr;
  if (!childFrame) return;
  // A limb under one of its own descendants would make the hierarchy a loop.
  if (InSubtree(parentFrame, childFrame)) {
    RaiseError(error::LimbNumberInvalid);
    return;
  }
  Unlink(*object, *childFrame);
  AppendChild(*object, parentFrame, *childFrame);
  HierarchyChanged(*object);
}

void ChangeLimbMesh(int id, int limb, int meshId) {
  LimbOf l = FindObjectLimb(id, limb);
  if (!l) return;
  if (!l.frame->mesh) {
    RaiseError(error::LimbHasNoMesh);
    return;
  }
  std::unique_ptr<Mesh> copy = CopyOfTableMesh(meshId, error::MeshStorageFailed);
  if (!copy) return;
  ForgetLockOn(l.frame->mesh.get());
  l.frame->mesh = std::move(copy);
  HierarchyChanged(*l.object);
}

int LimbExist(int id, int limb) {
  const Object3D* object = FindObject(id);
  if (!object) return 0;
  if (static_cast<std::uint32_t>(limb) > MaxId) {
    RaiseError(error::LimbNumberInvalid);
    return 0;
  }
  return static_cast<std::size_t>(limb) < object->frameList.size() ? 1 : 0;
}

float LimbOffsetX(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.offset.x; });
}
float LimbOffsetY(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.offset.y; });
}
float LimbOffsetZ(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.offset.z; });
}
float LimbAngleX(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.rotation.x; });
}
float LimbAngleY(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.rotation.y; });
}
float LimbAngleZ(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.rotation.z; });
}
float LimbScaleX(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.scale.x * 100; });
}
float LimbScaleY(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.scale.y * 100; });
}
float LimbScaleZ(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.scale.z * 100; });
}
float LimbPositionX(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return LimbWorldPosition(f).x; });
}
float LimbPositionY(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return LimbWorldPosition(f).y; });
}
float LimbPositionZ(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return LimbWorldPosition(f).z; });
}
int LimbVisible(int id, int limb) {
  return GetLimb(id, limb, [](const Frame& f) { return f.mesh && f.mesh->visible ? 1 : 0; });
}

char* LimbName(char* previous, int id, int limb) {
  const LimbOf l = FindObjectLimb(id, limb);
  return text::ReturnText(previous, l ? l.frame->name : std::string());
}

}  // namespace vanta
