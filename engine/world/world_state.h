// The world module's records: the registered archives, the shaders of their scripts and the
// texture cache (all kept across levels), the one loaded level with its device buffers and the
// visibility marks of the last frame, the camera visibility is judged from, and the collision
// slots.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/world/archive_set.h"
#include "engine/world/bsp_file.h"
#include "engine/world/collision_slot.h"
#include "engine/world/level_mesh.h"
#include "engine/world/shader_script.h"
#include "engine/world/texture_cache.h"
#include "engine/world/visibility.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::world {

// Where the visible faces of one group lie in the frame's index buffer.
struct GroupRange {
  std::uint32_t first = 0, count = 0;
};

struct LoadedLevel {
  BspLevel bsp;
  LevelMesh mesh;
  Visibility visibility;
  std::vector<GroupRange> ranges;           // one per mesh group
  gpu::VertexBuffer* vertices = nullptr;
  gpu::IndexBuffer* indices = nullptr;  // as large as every face's indices together
  // Kept between collision steps so that a frame allocates nothing: a stamp per face (the step
  // that last gathered it), the gathered triangles and the node walk's stack.
  std::vector<std::uint32_t> collisionStamps;
  std::uint32_t collisionStamp = 0;
  std::vector<std::array<Vec3, 3>> collisionTriangles;
  std::vector<std::int32_t> collisionStack;

  LoadedLevel() = default;
  LoadedLevel(const LoadedLevel&) = delete;
  LoadedLevel& operator=(const LoadedLevel&) = delete;
  ~LoadedLevel();
};

struct WorldState {
  CoreData* core = nullptr;
  ArchiveSet archives;
  std::size_t archivesParsed = 0;  // archives whose scripts the shader library holds
  ShaderLibrary shaders;
  TextureCache textures;
  std::unique_ptr<LoadedLevel> level;
  std::int32_t visibilityCamera = 0;
  std::array<CollisionSlot, kCollisionSlots + 1> slots{};
  bool slotsReset = false;  // the first slot command clears every slot
};

WorldState& State();
gpu::Device* Device();  // the display's device, or null

// Frees the level, the shaders, the textures and the archives.
void FreeAll();

}  // namespace vanta::world
