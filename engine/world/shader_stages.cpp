// Drawing face groups stage by stage.
#include "engine/world/shader_stages.h"

#include <cmath>

#include "engine/shared/path.h"
#include "engine/world/texture_motion.h"
#include "platform/win/win.h"

namespace vanta::world {
namespace {

// With a texture, colour and alpha come from the texture (argument 1). Without one they come from
// `otherArgument`, e.g. the vertex colour, so an untextured pass still draws lit geometry.
void SelectTexture(gpu::Device& d, std::uint32_t stage, bool textured, std::uint32_t otherArgument) {
  d.SetTextureStageState(stage, gpu::tss::ColorOp, textured ? gpu::top::SelectArg1 : gpu::top::SelectArg2);
  d.SetTextureStageState(stage, gpu::tss::ColorArg1, gpu::ta::Texture);
  d.SetTextureStageState(stage, gpu::tss::ColorArg2, otherArgument);
  d.SetTextureStageState(stage, gpu::tss::AlphaOp, textured ? gpu::top::SelectArg1 : gpu::top::SelectArg2);
  d.SetTextureStageState(stage, gpu::tss::AlphaArg1, gpu::ta::Texture);
  d.SetTextureStageState(stage, gpu::tss::AlphaArg2, otherArgument);
}

}  // namespace

// Milliseconds are taken modulo one hour before the float division, which keeps float precision
// for animation and texture motion. For example, 3,725,500 ms gives 125.5 seconds. Every group
// drawn by one drawer shares this time.
StageDrawer::StageDrawer(gpu::Device& device, WorldState& state, LoadedLevel& level, bool mirrored)
    : device_(device), state_(state), level_(level), mirrored_(mirrored),
      seconds_(static_cast<float>(win::TimeGetTime() % 3600000u) / 1000.0f) {}

// Not mirrored, Back culls CCW and Front culls CW. Mirroring swaps the two, because reflection
// reverses the winding.
std::uint32_t StageDrawer::Cull(ShaderCull cull) const {
  if (cull == ShaderCull::None) return gpu::cull::None;
  const bool back = cull == ShaderCull::Back;
  return back != mirrored_ ? gpu::cull::CCW : gpu::cull::CW;
}

// The full vertex range is passed because a group's indices may refer to any vertex of the level
// mesh. `count / 3` is the triangle count. The statistics grow only on a successful draw, and only
// when a core is attached.
void StageDrawer::Draw(const GroupRange& range) {
  const auto vertices = static_cast<std::uint32_t>(level_.mesh.vertices.size());
  if (device_.DrawIndexedPrimitive(gpu::PrimitiveType::TriangleList, 0, 0, vertices, range.first, range.count / 3) !=
      gpu::Result::Ok)
    return;
  if (state_.core) {
    state_.core->PrimitiveCount += static_cast<std::int32_t>(range.count / 3);
    state_.core->DrawCallCount += 1;
  }
}

// textureKey is a texture cache index when ≥ 0 and no texture when −1. Below −1 it is taken to
// name a parsed shader: −2 is shader 0, and −5 is shader 3.
void StageDrawer::DrawGroup(const FaceGroup& group, const GroupRange& range) {
  if (group.textureKey >= -1) return DrawPlain(group, range);
  const auto shader = static_cast<std::size_t>(-(group.textureKey + 2));
  DrawShader(state_.shaders.Shaders()[shader], group, range);
}

// Every state this pass depends on is set explicitly. A preceding shader group may have left
// blending, alpha test or a different cull. An unknown texture comes back null, and SelectTexture
// then draws vertex colour.
void StageDrawer::DrawPlain(const FaceGroup& group, const GroupRange& range) {
  gpu::Texture* texture = state_.textures.Texture(group.textureKey);
  gpu::Texture* lightmap = state_.textures.Lightmap(group.lightmap);
  device_.SetRenderState(gpu::rs::CullMode, Cull(ShaderCull::Back));
  device_.SetRenderState(gpu::rs::AlphaBlendEnable, 0);
  device_.SetRenderState(gpu::rs::AlphaTestEnable, 0);
  device_.SetRenderState(gpu::rs::ZWriteEnable, 1);
  device_.SetRenderState(gpu::rs::ZFunc, gpu::cmp::LessEqual);
  device_.SetTexture(0, texture);
  device_.SetTextureStageState(0, gpu::tss::TexCoordIndex, 0);
  SelectTexture(device_, 0, texture != nullptr, gpu::ta::Diffuse);
  // Faces without a lightmap carry their light in their vertex colours.
  device_.SetTexture(1, lightmap);
  device_.SetTextureStageState(1, gpu::tss::TexCoordIndex, 1);
  device_.SetTextureStageState(1, gpu::tss::ColorOp, gpu::top::Modulate);
  device_.SetTextureStageState(1, gpu::tss::ColorArg1, lightmap ? gpu::ta::Texture : gpu::ta::Diffuse);
  device_.SetTextureStageState(1, gpu::tss::ColorArg2, gpu::ta::Current);
  // Alpha passes through unchanged from stage 0.
  device_.SetTextureStageState(1, gpu::tss::AlphaOp, gpu::top::SelectArg1);
  device_.SetTextureStageState(1, gpu::tss::AlphaArg1, gpu::ta::Current);
  Draw(range);
}

// The stage is skipped unless every texture name has a resolved index. For the frame, 10.3 s at
// frequency 2 with 3 frames gives 20 % 3 = frame 2. Only exactly "$lightmap" (any case) takes the
// group's lightmap, and the stage is skipped when the group has none. Other "$" names show vertex
// colour through a null texture. A lone "$" is looked up as an ordinary name.
bool StageDrawer::StageTexture(const ShaderStage& stage, const FaceGroup& group, gpu::BaseTexture*& texture,
                               bool& lightmap) const {
  texture = nullptr;
  lightmap = false;
  if (stage.textures.empty() || stage.textureIndices.size() != stage.textures.size()) return false;
  std::size_t frame = 0;
  if (stage.textures.size() > 1 && stage.animationFrequency > 0)
    frame = static_cast<std::size_t>(seconds_ * stage.animationFrequency) % stage.textures.size();
  const std::string& name = stage.textures[frame];
  if (name.size() > 1 && name[0] == '$') {
    lightmap = shared::EndsWithNoCase(name, "$lightmap") && name.size() == 9;
    texture = lightmap ? state_.textures.Lightmap(group.lightmap) : nullptr;
    return !lightmap || texture != nullptr;
  }
  texture = state_.textures.Texture(stage.textureIndices[frame]);
  return texture != nullptr;
}

// Set 1 holds the lightmap coordinates. SphereMap has the device generate coordinates for
// reflections. The tcMod matrix transforms 2D coordinates only on stage 0.
void StageDrawer::ApplyCoordinates(const ShaderStage& stage, bool lightmap) {
  std::uint32_t source = 0;
  if (lightmap || stage.tcGen == TcGen::Lightmap) source = 1;
  else if (stage.tcGen == TcGen::Environment) source = gpu::tci::SphereMap;
  device_.SetTextureStageState(0, gpu::tss::TexCoordIndex, source);
  if (stage.tcMods.empty()) {
    device_.SetTextureStageState(0, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
    return;
  }
  device_.SetTransform(gpu::ts::Texture(0), TextureMotion(stage.tcMods, seconds_));
  device_.SetTextureStageState(0, gpu::tss::TextureTransformFlags, gpu::ttff::Count2);
}

// Stage 1 is disabled, so each pass shows only stage 0. Each stage sets all the blend, depth,
// alpha and addressing states it uses, so no stage inherits another's. Later stages blend over the
// pixels drawn by earlier ones.
void StageDrawer::DrawShader(const WorldShader& shader, const FaceGroup& group, const GroupRange& range) {
  device_.SetRenderState(gpu::rs::CullMode, Cull(shader.cull));
  device_.SetTextureStageState(1, gpu::tss::ColorOp, gpu::top::Disable);
  device_.SetTextureStageState(1, gpu::tss::AlphaOp, gpu::top::Disable);
  for (const ShaderStage& stage : shader.stages) {
    gpu::BaseTexture* texture = nullptr;
    bool lightmap = false;
    if (!StageTexture(stage, group, texture, lightmap)) continue;
    device_.SetTexture(0, texture);
    ApplyCoordinates(stage, lightmap);
    SelectTexture(device_, 0, texture != nullptr, gpu::ta::Diffuse);
    const std::uint32_t address = stage.clamp ? gpu::taddress::Clamp : gpu::taddress::Wrap;
    device_.SetSamplerState(0, gpu::ss::AddressU, address);
    device_.SetSamplerState(0, gpu::ss::AddressV, address);
    // The One/Zero pair replaces the pixel outright, so blending is turned off for it.
    const bool opaque = stage.sourceBlend == gpu::blend::One && stage.destinationBlend == gpu::blend::Zero;
    device_.SetRenderState(gpu::rs::AlphaBlendEnable, opaque ? 0 : 1);
    device_.SetRenderState(gpu::rs::SrcBlend, stage.sourceBlend);
    device_.SetRenderState(gpu::rs::DestBlend, stage.destinationBlend);
    device_.SetRenderState(gpu::rs::ZWriteEnable, stage.depthWrite ? 1 : 0);
    device_.SetRenderState(gpu::rs::ZFunc, stage.depthFunction);
    device_.SetRenderState(gpu::rs::AlphaTestEnable, stage.alphaTest ? 1 : 0);
    device_.SetRenderState(gpu::rs::AlphaFunc, stage.alphaFunction);
    device_.SetRenderState(gpu::rs::AlphaRef, stage.alphaReference);
    Draw(range);
  }
}

}  // namespace vanta::world
