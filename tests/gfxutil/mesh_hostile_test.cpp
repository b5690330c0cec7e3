// Broken meshes and bad arguments fail with InvalidCall and leave their outputs alone: every
// helper checks sizes, strides and indices before it reads a byte.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/gfxutil/mesh_bounds.h"
#include "platform/gfxutil/mesh_clean.h"
#include "platform/gfxutil/mesh_clone.h"
#include "platform/gfxutil/mesh_normals.h"
#include "platform/gfxutil/mesh_optimise.h"
#include "platform/gfxutil/mesh_simplify.h"
#include "platform/gfxutil/mesh_tangents.h"
#include "platform/gfxutil/mesh_weld.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

// Each helper run on a mesh; the mesh (or the helper's output) must come back as it went in
// whenever the result is a failure.
struct Operation {
  const char* name;
  std::function<gpu::Result(Mesh&)> run;
};

std::vector<Operation> Operations() {
  const auto into = [](auto helper) {
    return [helper](Mesh& mesh) {
      Mesh out = mesh;
      const gpu::Result result = helper(std::as_const(mesh), out);
      if (result != gpu::Result::Ok) {
        EXPECT_EQ(out.vertices, mesh.vertices);
      }
      return result;
    };
  };
  return {
      {"clone", into([](const Mesh& m, Mesh& out) { return gfxutil::CloneMesh(m, Layout(18), out); })},
      {"normals", gfxutil::ComputeNormals},
      {"tangents", [](Mesh& m) { return gfxutil::ComputeTangentFrames(m, 1); }},
      {"weld", [](Mesh& m) { return gfxutil::WeldVertices(m, {}); }},
      {"validate", [](Mesh& m) { return gfxutil::ValidateMesh(m); }},
      {"clean", [](Mesh& m) { return gfxutil::CleanMesh(m); }},
      {"cache order", gfxutil::OptimiseVertexCache},
      {"fetch order", [](Mesh& m) { return gfxutil::OptimiseVertexFetch(m); }},
      {"simplify", into([](const Mesh& m, Mesh& out) {
         return gfxutil::Simplify(m, {4, gfxutil::SimplifyBy::Vertex, false}, out);
       })},
      {"box", [](Mesh& m) {
         gfxutil::BoundingBox box;
         return gfxutil::ComputeBoundingBox(m, box);
       }},
      {"sphere", [](Mesh& m) {
         gfxutil::BoundingSphere sphere;
         return gfxutil::ComputeBoundingSphere(m, sphere);
       }},
  };
}

TEST(MeshHostile, BrokenMeshesFailEveryHelper) {
  const Mesh good = Grid(TangentLayout(), 2, 2);
  struct Breakage {
    const char* name;
    std::function<void(Mesh&)> apply;
  };
  const Breakage breakages[] = {
      {"zero stride", [](Mesh& m) { m.stride = 0, m.vertices.clear(); }},
      {"stride below the layout", [](Mesh& m) { m.stride = 40, m.vertices.resize(40 * m.vertexCount); }},
      {"one vertex byte short", [](Mesh& m) { m.vertices.pop_back(); }},
      {"count × stride past 32 bits", [](Mesh& m) { m.vertexCount = 0x40000000 + 9; }},
      {"index equal to the vertex count", [](Mesh& m) { m.indices[4] = m.vertexCount; }},
      {"index far out of range", [](Mesh& m) { m.indices.back() = 0xFFFFFFFF; }},
      {"indices not a whole face", [](Mesh& m) { m.indices.pop_back(); }},
      {"attributes for some faces only", [](Mesh& m) { m.attributes = {1, 2}; }},
      {"no elements", [](Mesh& m) { m.layout.elements.clear(); }},
      {"a component past the stride", [](Mesh& m) { m.layout.binormal.offset = 50; }},
  };
  for (const Operation& operation : Operations()) {
    Mesh sound = good;
    EXPECT_EQ(operation.run(sound), gpu::Result::Ok) << operation.name << " on a sound mesh";
    for (const Breakage& breakage : breakages) {
      Mesh broken = good;
      breakage.apply(broken);
      const Mesh before = broken;
      EXPECT_EQ(operation.run(broken), gpu::Result::InvalidCall) << operation.name << ": " << breakage.name;
      EXPECT_EQ(broken.vertices, before.vertices) << operation.name << ": " << breakage.name;
      EXPECT_EQ(broken.indices, before.indices) << operation.name << ": " << breakage.name;
    }
  }
}

TEST(MeshHostile, HelpersRefuseWhatTheyCannotWorkWith) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  gfxutil::WeldEpsilons negative, notANumber;
  negative.normal = -1;
  notANumber.texCoords[3] = nan;
  const std::vector<std::uint8_t> bytes(100);
  gfxutil::BoundingBox box{{7, 7, 7}, {7, 7, 7}};
  Mesh out = Cube(kFvfPosition, true);
  const std::pair<const char*, std::function<gpu::Result()>> calls[] = {
      {"normals without a normal", [] { Mesh m = Cube(kFvfPosition, true); return gfxutil::ComputeNormals(m); }},
      {"tangents without a tangent", [] { Mesh m = Cube(274, false); return gfxutil::ComputeTangentFrames(m, 1); }},
      {"weld with a negative epsilon", [&] { Mesh m = Cube(274, false); return gfxutil::WeldVertices(m, negative); }},
      {"weld with a NaN epsilon", [&] { Mesh m = Cube(274, false); return gfxutil::WeldVertices(m, notANumber); }},
      {"weld without positions", [] {
         Mesh m = MakeMesh(gpu::fvf::Normal, 3, {0, 1, 2});
         return gfxutil::WeldVertices(m, {});
       }},
      {"simplify by an unknown kind", [&] {
         return gfxutil::Simplify(Cube(274, false), {4, static_cast<gfxutil::SimplifyBy>(3), false}, out);
       }},
      {"clone into no layout", [&] { return gfxutil::CloneMesh(Cube(274, false), {}, out); }},
      {"box of no vertices", [&] { return gfxutil::ComputeBoundingBox(bytes, 0, 12, box); }},
      {"box with a stride under a position", [&] { return gfxutil::ComputeBoundingBox(bytes, 2, 8, box); }},
      {"box past the memory", [&] { return gfxutil::ComputeBoundingBox(bytes, 8, 13, box); }},
  };
  for (const auto& [what, call] : calls) EXPECT_EQ(call(), gpu::Result::InvalidCall) << what;
  EXPECT_EQ(out.vertexCount, 8u);
  EXPECT_EQ(box.min, (Float3{7, 7, 7}));
  gfxutil::BoundingSphere sphere;
  EXPECT_EQ(gfxutil::ComputeBoundingSphere(bytes, 8, 12, sphere), gpu::Result::Ok);  // 96 bytes fit
}

}  // namespace
}  // namespace vanta::test
