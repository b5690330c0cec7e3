// The frame steps: once a frame every visible system is moved on; then, in each camera's view
// after the objects, every visible system is drawn (a second camera must not speed the systems
// up). States common to all systems are set first; each system then gets its world matrix,
// texture stage and blending.
#include "engine/particles/frame_pass.h"

#include <bit>

#include "engine/particles/system.h"

namespace vanta::particles {

namespace {

// Blend factors of the modes -1 ... 5 (source, destination).
constexpr std::uint32_t Blends[7][2] = {
    {gpu::blend::One, gpu::blend::InvSrcColor},    {gpu::blend::One, gpu::blend::InvSrcColor},
    {gpu::blend::DestColor, gpu::blend::SrcColor}, {gpu::blend::SrcColor, gpu::blend::One},
    {gpu::blend::SrcAlpha, gpu::blend::SrcAlpha},  {gpu::blend::SrcColor, gpu::blend::DestColor},
    {gpu::blend::SrcAlpha, gpu::blend::InvSrcAlpha}};

// Sets the states that every system shares, once per draw pass. Depth is tested but not written,
// so overlapping sprites do not hide one another. Vertex colour is the diffuse source, sampling is
// point-filtered with wrapped coordinates, and stage 1 is off. Fog follows the camera's flag only
// when core data has been passed, and is off without it.
void ApplyCommonStates(gpu::Device& d, const CoreData* core) {
  const std::pair<gpu::RenderStateType, std::uint32_t> states[] = {
      {gpu::rs::FillMode, gpu::fill::Solid},
      {gpu::rs::Lighting, 0},
      {gpu::rs::CullMode, gpu::cull::None},
      {gpu::rs::FogEnable, core && core->Camera.fogOn ? 1u : 0u},
      {gpu::rs::FogColor, 0},
      {gpu::rs::ZEnable, 1},
      {gpu::rs::ZWriteEnable, 0},
      {gpu::rs::AlphaTestEnable, 0},
      {gpu::rs::ColorVertex, 1},
      {gpu::rs::DiffuseMaterialSource, gpu::mcs::Color1}};
  for (const auto& [state, value] : states) d.SetRenderState(state, value);
  d.SetSamplerState(0, gpu::ss::AddressU, gpu::taddress::Wrap);
  d.SetSamplerState(0, gpu::ss::AddressV, gpu::taddress::Wrap);
  for (std::uint32_t type : {gpu::ss::MagFilter, gpu::ss::MinFilter, gpu::ss::MipFilter})
    d.SetSamplerState(0, type, gpu::tfilter::Point);
  d.SetTextureStageState(0, gpu::tss::TexCoordIndex, 0);
  d.SetTextureStageState(0, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
  d.SetTextureStageState(1, gpu::tss::ColorOp, gpu::top::Disable);
}

// Runs before each system's Draw, which may override these states; snow resets its blending and
// alpha stage there. Stage 0 modulates texture by vertex colour when there is a texture or the
// system is snow, and otherwise passes the vertex colour through.
void ApplySystemStates(gpu::Device& d, const ParticleSystem& system) {
  const Settings& s = system.settings;
  d.SetTransform(gpu::ts::World(0), s.placement.DeviceWorld());
  const bool textured = s.texture || system.IsSnow();
  d.SetTextureStageState(0, gpu::tss::ColorOp, textured ? gpu::top::Modulate : gpu::top::SelectArg1);
  d.SetTextureStageState(0, gpu::tss::ColorArg1, textured ? gpu::ta::Texture : gpu::ta::Diffuse);
  d.SetTextureStageState(0, gpu::tss::ColorArg2, gpu::ta::Diffuse);
  d.SetTextureStageState(0, gpu::tss::AlphaOp, textured ? gpu::top::Modulate : gpu::top::SelectArg1);
  d.SetTextureStageState(0, gpu::tss::AlphaArg1, textured ? gpu::ta::Texture : gpu::ta::Diffuse);
  d.SetTextureStageState(0, gpu::tss::AlphaArg2, gpu::ta::Diffuse);
  d.SetRenderState(gpu::rs::AlphaBlendEnable, s.blendEnabled ? 1 : 0);
  // Without blending, the source and destination factors keep whatever the previous system set.
  if (!s.blendEnabled) return;
  // A blend alpha of 0 or more overrides the mode. It gives standard alpha blending with one alpha
  // for every sprite, taken from the texture factor's top byte. For example, 50 percent gives 0.5
  // * 255 = 127.5, which truncates to 127 (0x7F000000).
  if (s.blendAlpha >= 0) {
    d.SetRenderState(gpu::rs::SrcBlend, gpu::blend::SrcAlpha);
    d.SetRenderState(gpu::rs::DestBlend, gpu::blend::InvSrcAlpha);
    d.SetTextureStageState(0, gpu::tss::AlphaOp, gpu::top::SelectArg1);
    d.SetTextureStageState(0, gpu::tss::AlphaArg1, gpu::ta::TFactor);
    d.SetRenderState(gpu::rs::TextureFactor,
                     static_cast<std::uint32_t>(s.blendAlpha / 100 * 255) << 24);
  } else if (s.blendMode >= -1 && s.blendMode <= 5) {
    d.SetRenderState(gpu::rs::SrcBlend, Blends[s.blendMode + 1][0]);
    d.SetRenderState(gpu::rs::DestBlend, Blends[s.blendMode + 1][1]);
  }
}

}  // namespace

// Hidden systems skip Advance, so their sprites stay where they were until shown again.
void AdvanceVisible() {
  for (auto& [id, system] : State().systems)
    if (system->settings.visible) system->Advance();
}

// With no device or no systems, nothing is drawn and no state is changed. The fog colour is saved
// because ApplyCommonStates sets it to 0.
void DrawVisible() {
  ParticleState& state = State();
  gpu::Device* device = Device();
  if (!device || state.systems.Empty()) return;
  std::uint32_t fogColour = 0;
  device->GetRenderState(gpu::rs::FogColor, fogColour);
  ApplyCommonStates(*device, state.core);
  for (auto& [id, system] : state.systems) {
    if (!system->settings.visible) continue;
    ApplySystemStates(*device, *system);
    system->Draw(*device, state.core);
  }
  // Restores the saved fog colour and turns depth writes back on and blending off, undoing the
  // pass's states for whatever draws next.
  device->SetRenderState(gpu::rs::FogColor, fogColour);
  device->SetRenderState(gpu::rs::ZWriteEnable, 1);
  device->SetRenderState(gpu::rs::AlphaBlendEnable, 0);
}

}  // namespace vanta::particles
