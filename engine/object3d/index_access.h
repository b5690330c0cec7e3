// Reading and writing a mesh's indices, 16-bit or 32-bit alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/object3d/records.h"

namespace vanta::object3d {

inline bool HasWideIndices(const Mesh& mesh) { return !mesh.wideIndices.empty(); }

// Index i (i < indexCount).
inline std::uint32_t IndexAt(const Mesh& mesh, std::size_t i) {
  return HasWideIndices(mesh) ? mesh.wideIndices[i] : mesh.indices[i];
}
// Stores `value` whole in a 32-bit list; a 16-bit list keeps its low 16 bits.
inline void SetIndexAt(Mesh& mesh, std::size_t i, std::uint32_t value) {
  if (HasWideIndices(mesh)) mesh.wideIndices[i] = value;
  else mesh.indices[i] = static_cast<std::uint16_t>(value);
}

}  // namespace vanta::object3d
