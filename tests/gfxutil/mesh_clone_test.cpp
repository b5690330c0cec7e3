// Cloning into another layout carries every component by meaning, converts types, gives new
// components zeros (and a widened position w = 1), and keeps the faces.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/gfxutil/mesh_clone.h"
#include "tests/gfxutil/mesh_fixture.h"

namespace vanta::test {
namespace {

namespace dt = gpu::decltype_;
namespace du = gpu::declusage;

gfxutil::VertexLayout Declared(std::vector<gpu::VertexElement> elements) {
  elements.push_back(gpu::DeclEnd());
  gfxutil::VertexLayout layout;
  EXPECT_EQ(gfxutil::LayoutFromDeclaration(elements, layout), gpu::Result::Ok);
  return layout;
}

// The separate-cornered cube in 338 (position, normal, diffuse, one set) with a colour per
// vertex and texture coordinates 0 … 1.
Mesh ColouredCube() {
  Mesh cube = Cube(338, false);
  for (std::uint32_t v = 0; v < cube.vertexCount; ++v)
    gfxutil::WriteComponent(cube, cube.layout.diffuse, v, {v / 23.0f, 1, 0.5f, 1});
  cube.attributes.assign(cube.FaceCount(), 0);
  for (std::uint32_t f = 0; f < cube.FaceCount(); ++f) cube.attributes[f] = f / 2;
  return cube;
}

gfxutil::Element Read(const Mesh& mesh, const gfxutil::VertexComponent& c, std::uint32_t v) {
  return gfxutil::ReadComponent(mesh, c, v);
}

void ExpectNear(const gfxutil::Element& got, const gfxutil::Element& want, float tolerance,
                const char* what, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << what << " of vertex " << v << "[" << k << "]";
}

TEST(MeshClone, CarriesComponentsByMeaning) {
  const Mesh source = ColouredCube();
  using Check = std::function<void(const Mesh& clone, std::uint32_t v)>;
  const auto& s = source.layout;
  struct Case {
    const char* name;
    gfxutil::VertexLayout target;
    Check check;
  };
  const Case cases[] = {
      {"a second texture set (530) starts at zero", Layout(530 | gpu::fvf::Diffuse),
       [&](const Mesh& c, std::uint32_t v) {
         ExpectNear(Read(c, c.layout.texCoords[0], v), Read(source, s.texCoords[0], v), 0, "set 0", v);
         ExpectNear(Read(c, c.layout.texCoords[1], v), {0, 0, 0, 1}, 0, "set 1", v);
         ExpectNear(Read(c, c.layout.diffuse, v), Read(source, s.diffuse, v), 0, "diffuse", v);
       }},
      {"dropping the texture set and colour (18)", Layout(18),
       [&](const Mesh& c, std::uint32_t v) {
         ExpectNear(Read(c, c.layout.normal, v), Read(source, s.normal, v), 0, "normal", v);
         EXPECT_EQ(c.stride, 24u);
       }},
      {"a four-float position gets w = 1", Layout(gpu::fvf::XYZW | gpu::fvf::Normal),
       [&](const Mesh& c, std::uint32_t v) {
         float w;
         std::memcpy(&w, c.Vertex(v) + c.layout.position.offset + 12, 4);
         EXPECT_EQ(w, 1.0f) << v;
       }},
      {"a new specular colour is zero", Layout(338 | gpu::fvf::Specular),
       [&](const Mesh& c, std::uint32_t v) {
         std::uint32_t specular;
         std::memcpy(&specular, c.Vertex(v) + c.layout.specular.offset, 4);
         EXPECT_EQ(specular, 0u) << v;
       }},
      {"narrower types: half-float texture set, Short4N normal, UByte4N colour",
       Declared({{0, 0, dt::Float3, 0, du::Position, 0},
                 {0, 12, dt::Short4N, 0, du::Normal, 0},
                 {0, 20, dt::UByte4N, 0, du::Color, 0},
                 {0, 24, dt::Float16x2, 0, du::TexCoord, 0}}),
       [&](const Mesh& c, std::uint32_t v) {
         gfxutil::Element normal = Read(source, s.normal, v);
         normal[3] = 1;
         ExpectNear(Read(c, c.layout.normal, v), normal, 1.0f / 32767, "normal", v);
         ExpectNear(Read(c, c.layout.diffuse, v), Read(source, s.diffuse, v), 0.5f / 255, "diffuse", v);
         ExpectNear(Read(c, c.layout.texCoords[0], v), Read(source, s.texCoords[0], v), 1e-3f, "set 0", v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh clone;
    ASSERT_EQ(gfxutil::CloneMesh(source, c.target, clone), gpu::Result::Ok);
    EXPECT_EQ(clone.stride, c.target.size);
    EXPECT_EQ(clone.vertexCount, source.vertexCount);
    EXPECT_EQ(clone.indices, source.indices);
    EXPECT_EQ(clone.attributes, source.attributes);
    for (std::uint32_t v = 0; v < clone.vertexCount; ++v) {
      // A three-float position reads with w = 1, so every clone's position reads the same.
      ExpectNear(Read(clone, clone.layout.position, v), Read(source, s.position, v), 0, "position", v);
      c.check(clone, v);
    }
  }
}

TEST(MeshClone, ColoursSurviveARoundTripThroughFloats) {
  const Mesh source = ColouredCube();
  Mesh wide, back;
  ASSERT_EQ(gfxutil::CloneMesh(source,
                               Declared({{0, 0, dt::Float3, 0, du::Position, 0},
                                         {0, 12, dt::Float4, 0, du::Color, 0}}),
                               wide),
            gpu::Result::Ok);
  ASSERT_EQ(gfxutil::CloneMesh(wide, source.layout, back), gpu::Result::Ok);
  for (std::uint32_t v = 0; v < source.vertexCount; ++v) {
    EXPECT_EQ(std::memcmp(back.Vertex(v) + back.layout.diffuse.offset,
                          source.Vertex(v) + source.layout.diffuse.offset, 4),
              0)
        << v;
  }
}

}  // namespace
}  // namespace vanta::test
