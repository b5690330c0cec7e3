// Mesh to polygons and back.
#include "engine/csg/mesh_bridge.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/csg/flat_map.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/vertex_layout.h"

namespace vanta::csg {

using object3d::Mesh;
using object3d::VertexLayout;

namespace {

constexpr std::uint32_t CompilerFormat = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Tex(1);

// A vertex as the mesh stores it; vertices equal in every component share a slot.
struct Stored {
  // Components are stored as floats after conversion to local space, so vertices that become equal
  // once rounded to float share one slot even when their doubles differ.
  float x, y, z, nx, ny, nz, u, v;
  bool operator==(const Stored&) const = default;
};
// Each component's bit pattern is folded in with an xor and a multiply. Adding 0.0f turns -0 into
// 0, because operator== treats them as equal.
struct StoredHash {
  std::size_t operator()(const Stored& s) const {
    std::size_t hash = 0;
    for (float f : {s.x, s.y, s.z, s.nx, s.ny, s.nz, s.u, s.v}) {
      f += 0.0f;  // -0 hashes as 0
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      hash = (hash ^ bits) * 0x100000001B3ull;
    }
    return hash;
  }
};

// The position goes through `world` as a point and the normal as a normal, then the normal is
// normalised. Without a normal element the normal stays zero, and without two texture floats u and
// v stay zero. The second texture float is read four past the first.
Vertex ReadVertex(const Mesh& mesh, const VertexLayout& layout, std::int32_t v,
                  const object3d::Matrix& world) {
  Vertex out;
  const maths::Vector3 p =
      maths::TransformCoord(object3d::ReadVector(mesh, v, layout.position), world);
  out.position = {p.x, p.y, p.z};
  if (layout.normal >= 0) {
    const maths::Vector3 n =
        maths::TransformNormal(object3d::ReadVector(mesh, v, layout.normal), world);
    out.normal = Normalised(Point{n.x, n.y, n.z});
  }
  if (layout.texCoord[0] >= 0 && layout.texCoordFloats[0] >= 2) {
    out.u = object3d::ReadFloat(mesh, v, layout.texCoord[0]);
    out.v = object3d::ReadFloat(mesh, v, layout.texCoord[0] + 4);
  }
  return out;
}

}  // namespace

// A mesh qualifies only when it is a triangle list or strip and its layout has a position element.
bool IsTriangleMesh(const Mesh& mesh) {
  const auto type = static_cast<gpu::PrimitiveType>(mesh.primitiveType);
  return (type == gpu::PrimitiveType::TriangleList || type == gpu::PrimitiveType::TriangleStrip) &&
         DecodeLayout(mesh).position >= 0;
}

std::vector<Polygon> PolygonsOf(const Mesh& mesh, const object3d::Matrix& world) {
  std::vector<Polygon> polygons;
  if (!IsTriangleMesh(mesh)) return polygons;
  const VertexLayout layout = DecodeLayout(mesh);
  const bool indexed = mesh.indexCount > 0;
  const std::int32_t count = indexed ? mesh.indexCount : mesh.vertexCount;
  auto corner = [&](std::int32_t i) -> std::int32_t {
    return indexed ? mesh.indices[static_cast<std::size_t>(i)] : i;
  };
  const bool strip = static_cast<gpu::PrimitiveType>(mesh.primitiveType) ==
                     gpu::PrimitiveType::TriangleStrip;
  // A strip of n corners holds n-2 triangles and a list holds n/3, with any leftover corners
  // ignored. A strip with fewer than two corners gives a negative count, so the loop never runs
  // and the reserve is clamped to 0.
  const std::int32_t triangles = strip ? count - 2 : count / 3;
  polygons.reserve(static_cast<std::size_t>(std::max(triangles, 0)));
  for (std::int32_t t = 0; t < triangles; ++t) {
    std::int32_t c[3];
    // At even t the corners are (t, t+1, t+2); at odd t the first two swap, so t=1 gives 2, 1, 3.
    if (strip) {
      // Every second triangle of a strip runs the other way round.
      c[0] = corner(t + (t & 1)), c[1] = corner(t + 1 - (t & 1)), c[2] = corner(t + 2);
    } else {
      c[0] = corner(3 * t), c[1] = corner(3 * t + 1), c[2] = corner(3 * t + 2);
    }
    // Triangles with a corner past the vertex count are skipped rather than read.
    if (c[0] >= mesh.vertexCount || c[1] >= mesh.vertexCount || c[2] >= mesh.vertexCount)
      continue;
    Polygon polygon;
    for (std::int32_t v : c) polygon.vertices.push_back(ReadVertex(mesh, layout, v, world));
    // FitPlane rejects triangles that span no area, such as strip triangles that repeat an index.
    if (FitPlane(polygon)) polygons.push_back(std::move(polygon));
  }
  return polygons;
}

bool WriteTriangles(Mesh& mesh, const std::vector<Vertex>& triangles,
                    const object3d::Matrix& toLocal) {
  // This is only the starting size; the map grows as vertices are added.
  FlatMap<Stored, std::uint16_t, StoredHash> slots(triangles.size() / 6);
  std::vector<Stored> vertices;
  std::vector<std::uint16_t> indices;
  try {
    indices.reserve(triangles.size());
    for (const Vertex& v : triangles) {
      const maths::Vector3 p = maths::TransformCoord(
          {float(v.position.x), float(v.position.y), float(v.position.z)}, toLocal);
      const maths::Vector3 n = maths::Normalize(maths::TransformNormal(
          {float(v.normal.x), float(v.normal.y), float(v.normal.z)}, toLocal));
      const Stored key{p.x, p.y, p.z, n.x, n.y, n.z, float(v.u), float(v.v)};
      // The offered number is the next free vertex; it is kept only when the vertex is new.
      auto [slot, added] = slots.TryEmplace(key, static_cast<std::uint16_t>(vertices.size()));
      if (added) {
        // A new vertex numbered 65536 or more cannot be indexed in 16 bits. Returning here, before
        // the mesh is touched, leaves the mesh unchanged.
        if (vertices.size() > 0xFFFF) return false;
        vertices.push_back(key);
      }
      indices.push_back(*slot);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }

  auto made = object3d::NewMesh(CompilerFormat, static_cast<std::int32_t>(vertices.size()),
                                static_cast<std::int32_t>(indices.size()));
  // If no mesh could be made, the target mesh has still not been changed.
  if (!made) return false;
  const VertexLayout layout = DecodeLayout(*made);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Stored& s = vertices[i];
    object3d::WriteShapeVertex(*made, layout, static_cast<std::int32_t>(i), {s.x, s.y, s.z},
                               {s.nx, s.ny, s.nz}, s.u, s.v);
  }
  made->indices = std::move(indices);

  // The new buffers replace the old ones. Bones are cleared, the mesh is marked dirty, and its
  // bounds are recomputed from the new vertices.
  mesh.vertexFormat = made->vertexFormat;
  mesh.vertexStride = made->vertexStride;
  mesh.vertexDeclaration.clear();
  mesh.vertices = std::move(made->vertices);
  mesh.indices = std::move(made->indices);
  mesh.vertexCount = made->vertexCount;
  mesh.indexCount = made->indexCount;
  mesh.primitiveType = static_cast<std::int32_t>(gpu::PrimitiveType::TriangleList);
  mesh.drawVertexCount = made->drawVertexCount;
  mesh.drawPrimitiveCount = made->drawPrimitiveCount;
  mesh.restVertices.clear();
  mesh.bones.clear();  // their vertex numbers name vertices that are gone
  mesh.verticesDirty = true;
  object3d::ComputeMeshBounds(mesh);
  return true;
}

}  // namespace vanta::csg
