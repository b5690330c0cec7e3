#include "tests/gfxutil/mesh_fixture.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <assimp/Importer.hpp>

namespace vanta::test {

gfxutil::VertexLayout Layout(std::uint32_t fvf) {
  gfxutil::VertexLayout layout;
  EXPECT_EQ(gfxutil::LayoutFromFvf(fvf, layout), gpu::Result::Ok) << fvf;
  return layout;
}

gfxutil::VertexLayout TangentLayout(std::uint8_t tangentType) {
  namespace dt = gpu::decltype_;
  namespace du = gpu::declusage;
  const auto binormal = static_cast<std::uint16_t>(32 + gfxutil::ElementBytes(tangentType));
  const gpu::VertexElement elements[] = {{0, 0, dt::Float3, 0, du::Position, 0},
                                         {0, 12, dt::Float3, 0, du::Normal, 0},
                                         {0, 24, dt::Float2, 0, du::TexCoord, 0},
                                         {0, 32, tangentType, 0, du::Tangent, 0},
                                         {0, binormal, dt::Float3, 0, du::Binormal, 0},
                                         gpu::DeclEnd()};
  gfxutil::VertexLayout layout;
  EXPECT_EQ(gfxutil::LayoutFromDeclaration(elements, layout), gpu::Result::Ok);
  return layout;
}

Mesh MakeMesh(const gfxutil::VertexLayout& layout, std::uint32_t vertexCount,
              std::vector<std::uint32_t> indices) {
  Mesh mesh;
  mesh.layout = layout;
  mesh.stride = layout.size;
  mesh.vertexCount = vertexCount;
  mesh.vertices.assign(std::size_t{vertexCount} * mesh.stride, 0);
  mesh.indices = std::move(indices);
  return mesh;
}

Mesh MakeMesh(std::uint32_t fvf, std::uint32_t vertexCount, std::vector<std::uint32_t> indices) {
  return MakeMesh(Layout(fvf), vertexCount, std::move(indices));
}

void SetPositions(Mesh& mesh, const std::vector<Float3>& positions) {
  for (std::uint32_t v = 0; v < positions.size(); ++v)
    gfxutil::WriteFloat3(mesh, mesh.layout.position, v, positions[v]);
}

void SetTexCoords(Mesh& mesh, const std::vector<std::array<float, 2>>& uv) {
  for (std::uint32_t v = 0; v < uv.size(); ++v)
    gfxutil::WriteComponent(mesh, mesh.layout.texCoords[0], v, {uv[v][0], uv[v][1], 0, 1});
}

namespace {

void SetNormal(Mesh& mesh, std::uint32_t v, Float3 normal) {
  if (mesh.layout.normal.Present()) gfxutil::WriteFloat3(mesh, mesh.layout.normal, v, normal);
}

Float3 Axis(int k, float length) {
  Float3 axis;
  (k == 0 ? axis.x : k == 1 ? axis.y : axis.z) = length;
  return axis;
}

}  // namespace

Mesh Cube(std::uint32_t fvf, bool sharedCorners) {
  Mesh mesh = MakeMesh(fvf, sharedCorners ? 8 : 24, {});
  const auto corner = [](Float3 p) {
    return static_cast<std::uint32_t>((p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2);
  };
  for (int face = 0; face < 6; ++face) {
    const int k = face / 2;
    const float sign = face % 2 ? -1.0f : 1.0f;
    // cross(V, U) is the outward normal, so a, b, c, d run clockwise seen from outside.
    const Float3 n = Axis(k, sign), centre = n * 0.5f;
    const Float3 u = Axis(sign > 0 ? (k + 2) % 3 : (k + 1) % 3, 0.5f);
    const Float3 v = Axis(sign > 0 ? (k + 1) % 3 : (k + 2) % 3, 0.5f);
    const Float3 quad[4] = {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
    std::uint32_t ids[4];
    for (std::uint32_t q = 0; q < 4; ++q) {
      ids[q] = sharedCorners ? corner(quad[q]) : 4 * face + q;
      gfxutil::WriteFloat3(mesh, mesh.layout.position, ids[q], quad[q]);
      if (!sharedCorners) SetNormal(mesh, ids[q], n);
      if (!sharedCorners && mesh.layout.texCoords[0].Present())
        gfxutil::WriteComponent(mesh, mesh.layout.texCoords[0], ids[q],
                                {q >= 2 ? 1.0f : 0.0f, q == 1 || q == 2 ? 1.0f : 0.0f, 0, 1});
    }
    mesh.indices.insert(mesh.indices.end(), {ids[0], ids[1], ids[2], ids[0], ids[2], ids[3]});
  }
  return mesh;
}

Mesh Grid(const gfxutil::VertexLayout& layout, int columns, int rows) {
  const auto id = [&](int i, int j) { return static_cast<std::uint32_t>(j * (columns + 1) + i); };
  std::vector<std::uint32_t> indices;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      indices.insert(indices.end(), {id(i, j), id(i + 1, j), id(i, j + 1), id(i + 1, j),
                                     id(i + 1, j + 1), id(i, j + 1)});
  Mesh mesh = MakeMesh(layout, id(columns, rows) + 1, std::move(indices));
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= columns; ++i) {
      const std::uint32_t v = id(i, j);
      gfxutil::WriteFloat3(mesh, layout.position, v,
                           {static_cast<float>(i), static_cast<float>(-j), 0});
      SetNormal(mesh, v, {0, 0, -1});
      if (layout.texCoords[0].Present())
        gfxutil::WriteComponent(mesh, layout.texCoords[0], v,
                                {static_cast<float>(i) / columns, static_cast<float>(j) / rows, 0, 1});
    }
  return mesh;
}

Mesh Sphere(const gfxutil::VertexLayout& layout, int rings, int segments, bool duplicatedSeam) {
  const int columns = duplicatedSeam ? segments + 1 : segments;
  const auto id = [&](int r, int s) { return static_cast<std::uint32_t>(r * columns + s % columns); };
  std::vector<std::uint32_t> indices;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // (a, b, c) and (b, d, c) with a = (r, s), b = (r, s + 1), c = (r + 1, s), d = (r + 1, s + 1);
      // the one that would join two pole vertices is left out.
      if (r > 0) indices.insert(indices.end(), {id(r, s), id(r, s + 1), id(r + 1, s)});
      if (r < rings - 1)
        indices.insert(indices.end(), {id(r, s + 1), id(r + 1, s + 1), id(r + 1, s)});
    }
  Mesh mesh = MakeMesh(layout, static_cast<std::uint32_t>((rings + 1) * columns), std::move(indices));
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < columns; ++s) {
      const double theta = std::numbers::pi * r / rings, phi = 2 * std::numbers::pi * s / segments;
      const Float3 p{static_cast<float>(std::sin(theta) * std::cos(phi)),
                     static_cast<float>(std::cos(theta)),
                     static_cast<float>(std::sin(theta) * std::sin(phi))};
      gfxutil::WriteFloat3(mesh, layout.position, id(r, s), p);
      SetNormal(mesh, id(r, s), p);
      if (layout.texCoords[0].Present())
        gfxutil::WriteComponent(mesh, layout.texCoords[0], id(r, s),
                                {static_cast<float>(s) / segments, static_cast<float>(r) / rings, 0, 1});
    }
  return mesh;
}

std::string ModelPath(const std::string& name) { return "/usr/share/assimp/models/" + name; }

Model LoadModel(const std::string& path, const gfxutil::VertexLayout& layout, bool tangents) {
  Model model;
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(
      path, aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_GenSmoothNormals |
                aiProcess_SortByPType | (tangents ? unsigned{aiProcess_CalcTangentSpace} : 0u));
  EXPECT_TRUE(scene && scene->mNumMeshes == 1) << path << ": " << importer.GetErrorString();
  if (!scene || scene->mNumMeshes != 1) return model;
  const aiMesh& source = *scene->mMeshes[0];
  std::vector<std::uint32_t> indices;
  for (unsigned f = 0; f < source.mNumFaces; ++f)
    if (source.mFaces[f].mNumIndices == 3)
      indices.insert(indices.end(), source.mFaces[f].mIndices, source.mFaces[f].mIndices + 3);
  model.mesh = MakeMesh(layout, source.mNumVertices, std::move(indices));
  const auto float3 = [](const aiVector3D& v) { return Float3{v.x, v.y, v.z}; };
  for (unsigned v = 0; v < source.mNumVertices; ++v) {
    gfxutil::WriteFloat3(model.mesh, layout.position, v, float3(source.mVertices[v]));
    if (source.mNormals) model.normals.push_back(float3(source.mNormals[v]));
    if (source.mTangents) model.tangents.push_back(float3(source.mTangents[v]));
    if (source.mBitangents) model.bitangents.push_back(float3(source.mBitangents[v]));
    if (source.mNormals) SetNormal(model.mesh, v, float3(source.mNormals[v]));
    if (source.mTextureCoords[0] && layout.texCoords[0].Present()) {
      const aiVector3D& uv = source.mTextureCoords[0][v];
      gfxutil::WriteComponent(model.mesh, layout.texCoords[0], v, {uv.x, uv.y, 0, 1});
    }
  }
  return model;
}

std::vector<std::array<float, 9>> Triangles(const Mesh& mesh) {
  const std::vector<Float3> positions = gfxutil::Positions(mesh);
  std::vector<std::array<float, 9>> triangles;
  for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) {
    std::array<std::array<float, 3>, 3> corners;
    for (int k = 0; k < 3; ++k) {
      const Float3 p = positions[mesh.indices[3 * f + k]];
      corners[k] = {p.x, p.y, p.z};
    }
    std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
    std::array<float, 9> triangle;
    for (int k = 0; k < 9; ++k) triangle[k] = corners[k / 3][k % 3];
    triangles.push_back(triangle);
  }
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

float Degrees(Float3 a, Float3 b) {
  return gfxutil::AngleBetween(a, b) * static_cast<float>(180 / std::numbers::pi);
}

}  // namespace vanta::test
