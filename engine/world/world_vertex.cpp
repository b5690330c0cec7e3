// Level vertices in engine units and axes.
#include "engine/world/world_vertex.h"

namespace vanta::world {

WorldVertex ToWorldVertex(const BspVertex& v) {
  const Vec3 p = EnginePoint(v.position), n = EngineDirection(v.normal);
  const auto [r, g, b, a] = v.rgba;
  return {{p[0], p[1], p[2]},
          {n[0], n[1], n[2]},
          std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b,
          {v.surface[0], v.surface[1]},
          {v.lightmap[0], v.lightmap[1]}};
}

}  // namespace vanta::world
