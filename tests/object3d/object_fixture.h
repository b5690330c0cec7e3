// The 3D object suites' base: the modules wired and the error slot watched (no window: objects
// need no device until they are drawn), every object and mesh gone after each test, and readers
// of a mesh through the public vertex-data commands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/memory_service.h"
#include "engine/core/module_table.h"
#include "engine/object3d/object_state.h"
#include "vanta/vanta.h"

namespace vanta::test {

// One vertex as the vertex-data commands read it.
struct VertexRow {
  float x, y, z;     // position
  float nx, ny, nz;  // normal
  float u, v;        // coordinate set 0
};

// The limb's mesh (or a table mesh) read through the vertex-data commands.
struct MeshReading {
  std::vector<VertexRow> vertices;
  std::vector<int> indices;
  std::vector<std::uint32_t> diffuse;
};

inline MeshReading ReadLocked() {
  MeshReading r;
  for (int v = 0; v < VertexDataVertexCount(); ++v) {
    r.vertices.push_back({VertexDataPositionX(v), VertexDataPositionY(v), VertexDataPositionZ(v),
                          VertexDataNormalX(v), VertexDataNormalY(v), VertexDataNormalZ(v),
                          VertexDataU(v), VertexDataV(v)});
    r.diffuse.push_back(VertexDataDiffuse(v));
  }
  for (int i = 0; i < VertexDataIndexCount(); ++i) r.indices.push_back(IndexData(i));
  return r;
}

inline MeshReading ReadLimb(int id, int limb = 0) {
  LockVertexDataForLimb(id, limb);
  MeshReading r = ReadLocked();
  UnlockVertexData();
  return r;
}

// The object's mesh of limb 0 as the module holds it (primitive type, draw counts, switches).
inline const object3d::Mesh& RootMesh(int id) {
  return *object3d::ObjectAt(id)->frameList.at(0)->mesh;
}

class ObjectTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;  // the error slot: the number of the last runtime error

  void SetUp() override {
    WireModules();
    SetErrorSlot(&slot);
  }
  void TearDown() override {
    if (auto destructor = core::Modules()[ModuleId::Basic3D].Destructor) destructor();
  }

  // The number the last command left in the slot, which is emptied for the next.
  std::int32_t Error() {
    const std::int32_t number = slot;
    slot = 0;
    return number;
  }

  // A table mesh for the commands that copy one (the mesh table's own commands come later).
  static void StoreTableMesh(int id, std::unique_ptr<object3d::Mesh> mesh) {
    ASSERT_TRUE(object3d::StoreMesh(id, std::move(mesh)));
  }
};

}  // namespace vanta::test
