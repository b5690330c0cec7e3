// The triangles a mesh draws, whatever its primitive type and indexing.
#pragma once

#include <cstdint>

#include "engine/object3d/index_access.h"
#include "engine/object3d/records.h"

namespace vanta::object3d {

// Calls visit(a, b, c) for every triangle of the mesh in drawing order (lists, strips with every
// second triangle turned back to the list winding, fans), indexed or not. Triangles naming a
// vertex past the mesh are left out, so any index a program stored is safe to follow.
template <typename Visit>
void ForEachTriangle(const Mesh& mesh, Visit visit) {
  const bool indexed = mesh.indexCount > 0;
  const std::int32_t count = indexed ? mesh.indexCount : mesh.vertexCount;
  const auto at = [&](std::int32_t i) {
    return indexed ? static_cast<std::int64_t>(IndexAt(mesh, static_cast<std::size_t>(i))) : i;
  };
  const auto emit = [&](std::int64_t a, std::int64_t b, std::int64_t c) {
    if (a < mesh.vertexCount && b < mesh.vertexCount && c < mesh.vertexCount)
      visit(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b),
            static_cast<std::int32_t>(c));
  };
  const auto type = static_cast<gpu::PrimitiveType>(mesh.primitiveType);
  if (type == gpu::PrimitiveType::TriangleList) {
    for (std::int32_t i = 0; i + 2 < count; i += 3) emit(at(i), at(i + 1), at(i + 2));
  } else if (type == gpu::PrimitiveType::TriangleStrip) {
    for (std::int32_t i = 0; i + 2 < count; ++i)
      i % 2 == 0 ? emit(at(i), at(i + 1), at(i + 2)) : emit(at(i + 1), at(i), at(i + 2));
  } else if (type == gpu::PrimitiveType::TriangleFan) {
    for (std::int32_t i = 1; i + 1 < count; ++i) emit(at(0), at(i), at(i + 1));
  }
}

}  // namespace vanta::object3d
