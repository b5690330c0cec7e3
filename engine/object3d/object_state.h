// The 3D object module's state: the object table (indexed by object id, with the live ids in
// creation order), the table of free-standing meshes, the vertex-data lock, and the checks every
// command runs on its ids before acting.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object3d/records.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::object3d {

// Objects by id. The slots grow by 50 (or to id + 5 when that is not enough); the live list
// keeps the ids in creation order for the loops that visit every object.
struct ObjectTable {
  std::vector<std::unique_ptr<Object3D>> slots;
  std::vector<std::int32_t> live;
};

// Free-standing meshes by id; the slots grow to id + 5.
struct MeshTable {
  std::vector<std::unique_ptr<Mesh>> slots;
};

// The mesh the vertex-data commands read: a limb's mesh (object set) or a table mesh.
struct VertexDataLock {
  Mesh* mesh = nullptr;
  Object3D* object = nullptr;
  std::int32_t mode = 0;  // what unlocking does for a limb's mesh (see UnlockVertexData)
};

struct ObjectState {
  gpu::Device* device = nullptr;
  CoreData* core = nullptr;
  ObjectTable objects;
  MeshTable meshes;
  VertexDataLock lock;
};

ObjectState& State();

// Runtime error numbers of the module.
namespace error {
inline constexpr int MeshNumberInvalid = 7001, MeshStorageFailed = 7002, MeshMissing = 7003,
                     ObjectNumberInvalid = 7006, ObjectExists = 7007, ObjectMissing = 7008,
                     LimbNumberInvalid = 7021, LimbMissing = 7023, LimbNotNext = 7026,
                     LimbNotAdded = 7028, SphereStorageFailed = 7029, LimbHasNoMesh = 7032,
                     TablesFailed = 9706, ImageNumberInvalid = 501, ImageMissing = 502,
                     FileNotFound = 105, FileExists = 106, ObjectFileFailed = 7018,
                     NotObjectFileName = 7030;
}

inline constexpr std::uint32_t MaxId = 22000000u;
// 1 ... 22 000 000, compared unsigned so that 0 and negative ids fail too.
inline bool ValidId(std::int32_t id) { return static_cast<std::uint32_t>(id) - 1u <= MaxId - 1u; }

// The object at `id`, or null (no error raised).
Object3D* ObjectAt(std::int32_t id);
Mesh* MeshAt(std::int32_t id);

// Whether a command takes an instance in place of an object.
enum class Instances { Refused, Accepted };

// The object `id` for a command: 7006 for an id out of range, 7008 for an empty slot (and for
// an instance where instances are refused); null then.
Object3D* FindObject(std::int32_t id, Instances instances = Instances::Refused);
// True when `id` may receive a new object: 7006 out of range, 7007 when any object or instance
// holds it.
bool CheckFreeId(std::int32_t id);
// The frame of limb `limb` of `object`: 7021 for a limb number above 22 000 000 (or negative),
// 7023 for one the object does not have; null then.
Frame* FindLimb(Object3D& object, std::int32_t limb);
// The table mesh `id`: 7001 out of range, 7003 missing; null then.
Mesh* FindMesh(std::int32_t id);

// Puts `object` at `id` (which CheckFreeId passed) and adds the id to the live list; 9706 and
// false when the table cannot grow.
bool InsertObject(std::int32_t id, std::unique_ptr<Object3D> object);
// Removes the object at `id` and every instance of it; clears a vertex-data lock on them.
void RemoveObject(std::int32_t id);
// Puts `mesh` at table id `id` (valid), freeing any mesh there; false when the table cannot grow.
bool StoreMesh(std::int32_t id, std::unique_ptr<Mesh> mesh);

// Drops a vertex-data lock on `mesh` (or, with `object`, on any mesh of it) before it is freed.
void ForgetLockOn(const Mesh* mesh);
void ForgetLocksOf(const Object3D& object);

}  // namespace vanta::object3d
