// Drawing the level: the visible faces of each group are gathered into the index buffer (only
// when they changed since the last frame), then each group that has any is drawn in one call:
// plain groups as texture × lightmap (or × vertex colour where a face has no lightmap), shader
// groups once per stage with the stage's blend, depth and alpha test. Groups are drawn from the
// highest texture key down, so shader groups, which blend, come after the plain ones.
#include "engine/world/draw.h"

#include <cstring>

#include "engine/camera/services.h"
#include "engine/shared/maths/matrix.h"
#include "engine/world/shader_stages.h"
#include "engine/world/world_state.h"

namespace vanta::world {
namespace {

Vec3 ToVec3(const maths::Vector3& v) { return {v.x, v.y, v.z}; }

// Writes the indices of each group's visible faces one group after another, sending the device
// only as many as there are.
bool GatherIndices(LoadedLevel& level) {
  const LevelMesh& mesh = level.mesh;
  std::uint32_t total = 0;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f)
    if (level.visibility.Visible(static_cast<std::uint32_t>(f))) total += mesh.faces[f].indexCount;
  for (GroupRange& range : level.ranges) range = {};
  if (total == 0) return true;
  void* data = nullptr;
  if (level.indices->Lock(0, total * sizeof(std::uint32_t), data, gpu::lock::Discard) != gpu::Result::Ok)
    return false;
  auto* out = static_cast<std::uint32_t*>(data);
  std::uint32_t at = 0;
  for (std::size_t g = 0; g < mesh.groups.size(); ++g) {
    level.ranges[g].first = at;
    for (const std::uint32_t f : mesh.groups[g].faces) {
      if (!level.visibility.Visible(f)) continue;
      const WorldFace& face = mesh.faces[f];
      std::memcpy(out + at, mesh.indices.data() + face.firstIndex, face.indexCount * sizeof(std::uint32_t));
      at += face.indexCount;
    }
    level.ranges[g].count = at - level.ranges[g].first;
  }
  return level.indices->Unlock() == gpu::Result::Ok;
}

void ApplyCommonStates(gpu::Device& d, const CoreData* core) {
  d.SetTransform(gpu::ts::World(0), gpu::Matrix{});
  const std::pair<gpu::RenderStateType, std::uint32_t> states[] = {
      {gpu::rs::FillMode, gpu::fill::Solid}, {gpu::rs::Lighting, 0},
      {gpu::rs::FogEnable, core && core->Camera.fogOn ? 1u : 0u},
      {gpu::rs::ZEnable, 1}, {gpu::rs::ColorVertex, 1}};
  for (const auto& [state, value] : states) d.SetRenderState(state, value);
  d.SetVertexShader(nullptr);
  d.SetPixelShader(nullptr);
  d.SetFVF(kWorldFvf);
  // Bilinear sampling from the nearest mip level (half the texel reads of trilinear, which a
  // software rasteriser feels on every pixel); lightmaps are only ever magnified.
  for (std::uint32_t s = 0; s < 2; ++s) {
    d.SetSamplerState(s, gpu::ss::MagFilter, gpu::tfilter::Linear);
    d.SetSamplerState(s, gpu::ss::MinFilter, gpu::tfilter::Linear);
    d.SetTextureStageState(s, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
  }
  d.SetSamplerState(0, gpu::ss::MipFilter, gpu::tfilter::Point);
  d.SetSamplerState(1, gpu::ss::MipFilter, gpu::tfilter::None);
}

void RestoreStates(gpu::Device& d) {
  d.SetTexture(0, nullptr);
  d.SetTexture(1, nullptr);
  d.SetTextureStageState(0, gpu::tss::TexCoordIndex, 0);
  d.SetTextureStageState(0, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
  d.SetTextureStageState(1, gpu::tss::ColorOp, gpu::top::Disable);
  d.SetTextureStageState(1, gpu::tss::AlphaOp, gpu::top::Disable);
  d.SetTextureStageState(1, gpu::tss::TexCoordIndex, 1);
  d.SetTextureStageState(2, gpu::tss::ColorOp, gpu::top::Disable);
  d.SetRenderState(gpu::rs::AlphaBlendEnable, 0);
  d.SetRenderState(gpu::rs::AlphaTestEnable, 0);
  d.SetRenderState(gpu::rs::ZWriteEnable, 1);
  d.SetRenderState(gpu::rs::ZFunc, gpu::cmp::LessEqual);
  d.SetRenderState(gpu::rs::CullMode, gpu::cull::CCW);
  for (std::uint32_t s = 0; s < 2; ++s) {
    d.SetSamplerState(s, gpu::ss::AddressU, gpu::taddress::Wrap);
    d.SetSamplerState(s, gpu::ss::AddressV, gpu::taddress::Wrap);
  }
}

}  // namespace

void DrawWorld() {
  WorldState& s = State();
  gpu::Device* device = Device();
  LoadedLevel* level = s.level.get();
  if (!device || !level || !level->indices || level->mesh.groups.empty()) return;
  const camera::DrawnCamera drawn = camera::CurrentDrawnCamera();
  const bool mirrored = s.core && s.core->Camera.reflectedPass == 1;
  Vec3 eye = ToVec3(drawn.position);
  if (mirrored) eye = {s.core->Camera.mirrorPosition[0], s.core->Camera.mirrorPosition[1], s.core->Camera.mirrorPosition[2]};
  const camera::DrawnCamera chooser = camera::CameraById(s.visibilityCamera);
  const Vec3 clusterEye = chooser.id >= 0 && !mirrored ? ToVec3(chooser.position) : eye;
  const maths::Matrix viewProjection = maths::Multiply(drawn.view, drawn.projection);
  const bool changed = level->visibility.Update(level->bsp, level->mesh, s.shaders.Shaders(), clusterEye, eye,
                                                FrustumOf(viewProjection.m));
  if (changed && !GatherIndices(*level)) return;

  ApplyCommonStates(*device, s.core);
  RestoreStates(*device);
  device->SetStreamSource(0, level->vertices, 0, sizeof(WorldVertex));
  device->SetIndices(level->indices);
  StageDrawer drawer{*device, s, *level, mirrored};
  for (std::size_t g = level->mesh.groups.size(); g-- > 0;) {
    const GroupRange range = level->ranges[g];
    if (range.count == 0) continue;
    drawer.DrawGroup(level->mesh.groups[g], range);
  }
  RestoreStates(*device);
}

}  // namespace vanta::world
