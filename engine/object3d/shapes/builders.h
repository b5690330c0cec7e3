// The built-in shapes' geometry: each builder makes a mesh of the exact vertex, index and
// texture-coordinate layout the shape is known by (full sizes in, centred on the origin), or
// fills a mesh already made to that size. Null when the counts do not fit or memory is short.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object3d/records.h"

namespace vanta::object3d {

// Position, normal and one texture-coordinate pair: 32 bytes a vertex.
inline constexpr std::uint32_t ShapeFormat = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Tex(1);
// The pyramid's format adds a diffuse colour.
inline constexpr std::uint32_t PyramidFormat = ShapeFormat | gpu::fvf::Diffuse;

// A triangle strip of (rings + 1) × (segments + 1) vertices running ring after ring; rings and
// segments at least 1 and both counts at most 65 535.
std::unique_ptr<Mesh> MakeSphereMesh(const Vector3& centre, float radius, std::int32_t rings,
                                     std::int32_t segments, std::uint32_t fvf = ShapeFormat);
void FillSphere(Mesh& mesh, const Vector3& centre, float radius, std::int32_t rings,
                std::int32_t segments);

// Six faces of four vertices between the corners low and high, two triangles a face.
std::unique_ptr<Mesh> MakeBoxMesh(const Vector3& low, const Vector3& high,
                                  std::uint32_t fvf = ShapeFormat);
void FillBox(Mesh& mesh, const Vector3& low, const Vector3& high);
// The box of half size s with every top corner moved to the apex (0, s, 0).
std::unique_ptr<Mesh> MakePyramidMesh(float halfSize);

// Two triangles in z = 0 facing +z (normal (0, 0, 1)), or facing -z for the back-facing form.
std::unique_ptr<Mesh> MakePlaneMesh(float halfWidth, float halfHeight, bool backFacing);
std::unique_ptr<Mesh> MakeTriangleMesh(const Vector3& a, const Vector3& b, const Vector3& c);

// A tube as tall as it is wide (no caps) and a cone of half height and radius size / 2.
std::unique_ptr<Mesh> MakeCylinderMesh(float size);
std::unique_ptr<Mesh> MakeConeMesh(float size);

}  // namespace vanta::object3d
