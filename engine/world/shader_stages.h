// Drawing one face group of a level: a plain group in one pass (texture × lightmap), a shader
// group in one pass per stage. Every pass draws the group's visible faces, which lie in one
// range of the index buffer, with one call.
#pragma once

#include "engine/world/world_state.h"

namespace vanta::world {

class StageDrawer {
 public:
  StageDrawer(gpu::Device& device, WorldState& state, LoadedLevel& level, bool mirrored);
  void DrawGroup(const FaceGroup& group, const GroupRange& range);

 private:
  void DrawPlain(const FaceGroup& group, const GroupRange& range);
  void DrawShader(const WorldShader& shader, const FaceGroup& group, const GroupRange& range);
  // The stage's texture now (animated stages cycle); false when it has none it can show.
  bool StageTexture(const ShaderStage& stage, const FaceGroup& group, gpu::BaseTexture*& texture, bool& lightmap) const;
  // Texture coordinates: the surface's, the lightmap's or reflections, moved by the tcMods.
  void ApplyCoordinates(const ShaderStage& stage, bool lightmap);
  void Draw(const GroupRange& range);
  std::uint32_t Cull(ShaderCull cull) const;

  gpu::Device& device_;
  WorldState& state_;
  LoadedLevel& level_;
  bool mirrored_;
  float seconds_;
};

}  // namespace vanta::world
