// Welding: vertices whose components are equal within per-component epsilons become one vertex
// (the first of them in vertex order), and the faces name it instead. An epsilon of 0 asks for
// exact equality. Elements without an epsilon here (transformed position, blend indices, other
// usages) must match byte for byte. Vertices that merge with nothing keep their order; faces
// are not removed (a face whose corners merged names one vertex twice: see CleanMesh).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

struct WeldEpsilons {
  float position = 0, blendWeights = 0, normal = 0, pointSize = 0, diffuse = 0, specular = 0;
  std::array<float, kMaxTexCoordSets> texCoords{};
  float tangent = 0, binormal = 0;
};

// `remap`, when given, receives each old vertex's new index. InvalidCall for a broken mesh, a
// layout without position, or a negative or non-finite epsilon. Colours compare as fractions of
// full intensity (0.5 is half of 255).
gpu::Result WeldVertices(Mesh& mesh, const WeldEpsilons& epsilons,
                         std::vector<std::uint32_t>* remap = nullptr);

}  // namespace vanta::gfxutil
