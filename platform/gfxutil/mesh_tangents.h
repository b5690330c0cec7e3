// Tangent frames for normal mapping. From the position, normal, index and first
// texture-coordinate streams, every vertex gets a tangent (the direction in which the texture's
// u grows, made orthogonal to the vertex normal) and a binormal (the direction in which v grows:
// the normal × tangent, negated where the texture is mirrored, so handedness is kept).
//
// Each face has its own frame, taken from its texture coordinates. The faces around a vertex
// share the vertex while their frames agree: same handedness, and tangents and binormals within
// the crease angle of a neighbour's. Where they disagree (a mirrored texture, a seam where u or
// v jumps, a sharp fold in the mapping) the vertex is split: its first group of faces keeps it,
// every other group gets a copy appended after the existing vertices. Faces whose texture
// coordinates span no area carry no frame and keep the vertex's first group.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfxutil/mesh.h"

namespace vanta::gfxutil {

// The crease angle the effect set-up uses, in radians (60 degrees).
inline constexpr float kDefaultCreaseAngle = 1.0471976f;

// Writes the tangent and binormal components (a four-component tangent gets the handedness,
// +1 or -1, in w) and splits vertices as above. `sourceOfVertex`, when given, receives for
// every vertex of the result the vertex it was copied from. InvalidCall for a broken mesh or a
// layout without position, normal, tangent, binormal or a texture set 0 of two or more
// components.
gpu::Result ComputeTangentFrames(Mesh& mesh, float creaseAngle,
                                 std::vector<std::uint32_t>* sourceOfVertex = nullptr);

}  // namespace vanta::gfxutil
