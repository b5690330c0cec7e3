// The object and mesh tables: growth, the live list, lookups with their runtime errors, and
// removal (which takes instances along and lets go of a vertex-data lock on what it frees).
#include <algorithm>
#include <new>

#include "engine/object3d/object_state.h"
#include "engine/object3d/render/buffer_pool.h"
#include "engine/object3d/render/renderer_state.h"

namespace vanta::object3d {

namespace {

inline constexpr std::size_t ObjectGrowth = 50, GrowthMargin = 5;

// Makes slot `id` exist; false when the memory cannot be had.
template <typename Slots>
bool Reach(Slots& slots, std::size_t id, std::size_t growth) {
  if (id < slots.size()) return true;
  std::size_t capacity = slots.size() + growth;
  if (id >= capacity) capacity = id + GrowthMargin;
  try {
    slots.resize(capacity);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

Object3D* ObjectAt(std::int32_t id) {
  const auto& slots = State().objects.slots;
  if (!ValidId(id) || static_cast<std::size_t>(id) >= slots.size()) return nullptr;
  return slots[static_cast<std::size_t>(id)].get();
}

Mesh* MeshAt(std::int32_t id) {
  const auto& slots = State().meshes.slots;
  if (!ValidId(id) || static_cast<std::size_t>(id) >= slots.size()) return nullptr;
  return slots[static_cast<std::size_t>(id)].get();
}

Object3D* FindObject(std::int32_t id, Instances instances) {
  if (!ValidId(id)) {
    RaiseError(error::ObjectNumberInvalid);
    return nullptr;
  }
  Object3D* object = ObjectAt(id);
  const bool usable = object && (object->IsInstance() ? instances == Instances::Accepted
                                                      : object->rootFrame != nullptr);
  if (!usable) {
    RaiseError(error::ObjectMissing);
    return nullptr;
  }
  return object;
}

bool CheckFreeId(std::int32_t id) {
  if (!ValidId(id)) {
    RaiseError(error::ObjectNumberInvalid);
    return false;
  }
  if (ObjectAt(id)) {
    RaiseError(error::ObjectExists);
    return false;
  }
  return true;
}

Frame* FindLimb(Object3D& object, std::int32_t limb) {
  if (static_cast<std::uint32_t>(limb) > MaxId) {
    RaiseError(error::LimbNumberInvalid);
    return nullptr;
  }
  if (static_cast<std::size_t>(limb) >= object.frameList.size() ||
      !object.frameList[static_cast<std::size_t>(limb)]) {
    RaiseError(error::LimbMissing);
    return nullptr;
  }
  return object.frameList[static_cast<std::size_t>(limb)];
}

Mesh* FindMesh(std::int32_t id) {
  if (!ValidId(id)) {
    RaiseError(error::MeshNumberInvalid);
    return nullptr;
  }
  Mesh* mesh = MeshAt(id);
  if (!mesh) RaiseError(error::MeshMissing);
  return mesh;
}

bool InsertObject(std::int32_t id, std::unique_ptr<Object3D> object) {
  ObjectTable& table = State().objects;
  if (!Reach(table.slots, static_cast<std::size_t>(id), ObjectGrowth)) {
    RaiseError(error::TablesFailed);
    return false;
  }
  try {
    table.live.push_back(id);
  } catch (const std::bad_alloc&) {
    RaiseError(error::TablesFailed);
    return false;
  }
  table.slots[static_cast<std::size_t>(id)] = std::move(object);
  render::RendererState().resortRequested = true;
  return true;
}

void RemoveObject(std::int32_t id) {
  ObjectTable& table = State().objects;
  Object3D* object = ObjectAt(id);
  if (!object) return;
  // Instances draw the meshes about to go: they go first.
  for (std::size_t i = 0; i < table.live.size();) {
    Object3D* other = ObjectAt(table.live[i]);
    if (other && other->instanceSource == object) {
      const std::int32_t instanceId = table.live[i];
      table.live.erase(table.live.begin() + static_cast<std::ptrdiff_t>(i));
      table.slots[static_cast<std::size_t>(instanceId)].reset();
    } else {
      ++i;
    }
  }
  ForgetLocksOf(*object);
  if (!object->IsInstance())
    for (Mesh* mesh : object->meshList) render::RetireSharedNodes(*mesh);
  table.live.erase(std::remove(table.live.begin(), table.live.end(), id), table.live.end());
  table.slots[static_cast<std::size_t>(id)].reset();
  render::RendererState().resortRequested = true;
}

bool StoreMesh(std::int32_t id, std::unique_ptr<Mesh> mesh) {
  MeshTable& table = State().meshes;
  if (!Reach(table.slots, static_cast<std::size_t>(id), 0)) return false;
  auto& slot = table.slots[static_cast<std::size_t>(id)];
  ForgetLockOn(slot.get());
  slot = std::move(mesh);
  return true;
}

void ForgetLockOn(const Mesh* mesh) {
  VertexDataLock& lock = State().lock;
  if (mesh && lock.mesh == mesh) lock = {};
}

void ForgetLocksOf(const Object3D& object) {
  VertexDataLock& lock = State().lock;
  if (lock.object == &object) lock = {};
}

}  // namespace vanta::object3d
