// Faces of a surface joined edge to edge into groups: every face of a group lies on the same
// side of anything that meets none of them.
#pragma once

#include <vector>

#include "engine/csg/geometry.h"

namespace vanta::csg {

// A group number per face, counting from 0, for the faces with `member` set (faces sharing an
// edge, the same two positions run the other way round, are in one group); -1 for the rest.
// `count` receives the number of groups.
std::vector<int> GroupFaces(const std::vector<Polygon>& faces, const std::vector<bool>& member,
                            int& count);

}  // namespace vanta::csg
