// Meshes for the mesh-helper suites: small shapes built here (cubes with shared and separate
// corners, planar grids, UV spheres), real models read by another library (assimp, from
// Debian's assimp-testmodels) together with that library's own normals and tangents, and ways
// to compare what a user sees: faces as sets of position triples, angles between directions.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfxutil/mesh.h"

namespace vanta::test {

using gfxutil::Float3;
using gfxutil::Mesh;

// Layouts the suites use.
inline constexpr std::uint32_t kFvfPositionNormalTex1 = 274;  // 0x112, 32 bytes
inline constexpr std::uint32_t kFvfPosition = 2;
// Position, normal, one texture set, tangent and binormal (a declaration; 56 bytes with three
// floats of tangent).
gfxutil::VertexLayout TangentLayout(std::uint8_t tangentType = gpu::decltype_::Float3);

// A mesh of `fvf` with zeroed vertices and the given faces.
Mesh MakeMesh(std::uint32_t fvf, std::uint32_t vertexCount, std::vector<std::uint32_t> indices);
Mesh MakeMesh(const gfxutil::VertexLayout& layout, std::uint32_t vertexCount,
              std::vector<std::uint32_t> indices);
void SetPositions(Mesh& mesh, const std::vector<Float3>& positions);
void SetTexCoords(Mesh& mesh, const std::vector<std::array<float, 2>>& uv);

// The unit cube around the origin, faces clockwise seen from outside (front faces for the
// device). Shared corners: 8 vertices; separate: 24, four a side, with texture coordinates.
Mesh Cube(std::uint32_t fvf, bool sharedCorners);
// columns × rows quads in the plane z = 0 facing -z (towards a viewer looking along +z): vertex
// (i, j) at (i, -j, 0) with u = i / columns, v = j / rows, so u grows along +x and v along -y.
Mesh Grid(const gfxutil::VertexLayout& layout, int columns, int rows);
// The unit sphere: rings from the north pole (v = 0) to the south (v = 1), segments eastwards
// (u = 0 … 1). A duplicated seam has its own column of vertices at u = 1; a shared seam closes
// on the u = 0 column. Normals are the positions.
Mesh Sphere(const gfxutil::VertexLayout& layout, int rings, int segments, bool duplicatedSeam);

// A model read by assimp (triangulated, identical vertices joined, with smooth normals generated
// by assimp where the file has none) into `layout`, and assimp's own normals of the same
// vertices; with `tangents`, also assimp's tangents and bitangents (vertices whose corners get
// different tangents stay apart then).
struct Model {
  Mesh mesh;
  std::vector<Float3> normals, tangents, bitangents;
};
Model LoadModel(const std::string& path, const gfxutil::VertexLayout& layout,
                bool tangents = false);
std::string ModelPath(const std::string& name);  // under assimp-testmodels' folder

// Each face as its three corner positions, rotated to start at the smallest, sorted: two meshes
// with equal lists draw the same triangles.
std::vector<std::array<float, 9>> Triangles(const Mesh& mesh);

float Degrees(Float3 a, Float3 b);
gfxutil::VertexLayout Layout(std::uint32_t fvf);

}  // namespace vanta::test
