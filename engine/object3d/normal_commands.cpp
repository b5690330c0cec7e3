// Normals of every mesh of an object: smoothed across shared places, or made again from faces.
#include "engine/object3d/each_mesh.h"
#include "engine/object3d/normals.h"
#include "vanta/object.h"

namespace vanta {

using namespace object3d;

void SetObjectSmoothing(int id, float percent) {
  ForEachMeshOf(id, [&](Mesh& m) { SmoothNormals(m, percent / 100); });
}

void SetObjectNormals(int id) { ForEachMeshOf(id, [](Mesh& mesh) { ComputeNormals(mesh); }); }

}  // namespace vanta
