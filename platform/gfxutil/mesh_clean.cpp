#include "platform/gfxutil/mesh_clean.h"

#include <algorithm>

namespace vanta::gfxutil {
namespace {

bool Degenerate(const Mesh& mesh, std::uint32_t face) {
  const std::uint32_t* c = &mesh.indices[3 * face];
  return c[0] == c[1] || c[1] == c[2] || c[0] == c[2];
}

}  // namespace

std::uint32_t CountDegenerateFaces(const Mesh& mesh) {
  std::uint32_t count = 0;
  for (std::uint32_t f = 0; f < mesh.FaceCount(); ++f) count += Degenerate(mesh, f) ? 1 : 0;
  return count;
}

gpu::Result ValidateMesh(const Mesh& mesh) {
  if (!Succeeded(CheckMesh(mesh)) || CountDegenerateFaces(mesh) > 0)
    return gpu::Result::InvalidCall;
  return gpu::Result::Ok;
}

gpu::Result CleanMesh(Mesh& mesh, std::uint32_t* removed) {
  if (!Succeeded(CheckMesh(mesh))) return gpu::Result::InvalidCall;
  std::uint32_t kept = 0;
  const std::uint32_t faces = mesh.FaceCount();
  for (std::uint32_t f = 0; f < faces; ++f) {
    if (Degenerate(mesh, f)) continue;
    std::copy_n(mesh.indices.begin() + 3 * f, 3, mesh.indices.begin() + 3 * kept);
    if (!mesh.attributes.empty()) mesh.attributes[kept] = mesh.attributes[f];
    ++kept;
  }
  mesh.indices.resize(std::size_t{kept} * 3);
  if (!mesh.attributes.empty()) mesh.attributes.resize(kept);
  if (removed) *removed = faces - kept;
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
