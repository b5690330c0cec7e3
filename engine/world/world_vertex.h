// The vertex every level surface is drawn with: position, normal, colour and two texture
// coordinate pairs (surface, lightmap), in engine units and axes. Level files are in their own
// units with z up; the engine scales them by kLevelScale and exchanges y and z.
#pragma once

#include <cstdint>

#include "engine/world/bsp_file.h"
#include "platform/gpu/gpu.h"

namespace vanta::world {

inline constexpr float kLevelScale = 0.029f;

struct WorldVertex {
  float position[3];
  float normal[3];
  std::uint32_t colour;  // ARGB
  float surface[2];
  float lightmap[2];
};
static_assert(sizeof(WorldVertex) == 44);

inline constexpr std::uint32_t kWorldFvf =
    gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Diffuse | gpu::fvf::Tex(2);

// A level-file point or direction in engine axes (scaled for points).
inline Vec3 EnginePoint(const Vec3& p) { return {p[0] * kLevelScale, p[2] * kLevelScale, p[1] * kLevelScale}; }
inline Vec3 EngineDirection(const Vec3& d) { return {d[0], d[2], d[1]}; }
inline Vec3 LevelPoint(const Vec3& p) { return {p[0] / kLevelScale, p[2] / kLevelScale, p[1] / kLevelScale}; }

WorldVertex ToWorldVertex(const BspVertex& v);

}  // namespace vanta::world
