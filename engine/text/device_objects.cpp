// Text's device objects: the atlas, the dynamic vertex buffer of 50 characters and the two state
// blocks (one applied for drawing, one holding the caller's state meanwhile). Both blocks record
// the same states; recording sets them on the device, so the device's state is kept around it.
#include "engine/text/device_objects.h"

#include "engine/shared/release.h"
#include "engine/text/atlas.h"
#include "vanta/core.h"

namespace vanta::text {

namespace {

// Opaque text turns alpha blending off, so the glyph's background pixels from the atlas cover what
// lies beneath; transparent text blends by source alpha. Depth and stencil tests are off and stage
// 1 is disabled, so stage 0 alone gives the colour: atlas texel times vertex diffuse.
void SetDrawingStates(gpu::Device& device, const TextState& state) {
  device.SetTexture(0, state.atlas.texture);
  device.SetRenderState(gpu::rs::AlphaBlendEnable, state.settings.opaque ? 0 : 1);
  device.SetRenderState(gpu::rs::SrcBlend, gpu::blend::SrcAlpha);
  device.SetRenderState(gpu::rs::DestBlend, gpu::blend::InvSrcAlpha);
  device.SetRenderState(gpu::rs::FillMode, gpu::fill::Solid);
  device.SetRenderState(gpu::rs::CullMode, gpu::cull::CCW);
  device.SetRenderState(gpu::rs::ZEnable, gpu::zb::False);
  device.SetRenderState(gpu::rs::StencilEnable, 0);
  device.SetRenderState(gpu::rs::Clipping, 1);
  device.SetRenderState(gpu::rs::VertexBlend, 0);
  device.SetRenderState(gpu::rs::IndexedVertexBlendEnable, 0);
  device.SetRenderState(gpu::rs::FogEnable, 0);
  device.SetTextureStageState(0, gpu::tss::ColorOp, gpu::top::Modulate);
  device.SetTextureStageState(0, gpu::tss::ColorArg1, gpu::ta::Texture);
  device.SetTextureStageState(0, gpu::tss::ColorArg2, gpu::ta::Diffuse);
  device.SetTextureStageState(0, gpu::tss::AlphaOp, gpu::top::Modulate);
  device.SetTextureStageState(0, gpu::tss::AlphaArg1, gpu::ta::Texture);
  device.SetTextureStageState(0, gpu::tss::AlphaArg2, gpu::ta::Diffuse);
  device.SetSamplerState(0, gpu::ss::MinFilter, gpu::tfilter::Linear);
  device.SetSamplerState(0, gpu::ss::MagFilter, gpu::tfilter::Linear);
  device.SetSamplerState(0, gpu::ss::MipFilter, gpu::tfilter::None);
  device.SetTextureStageState(0, gpu::tss::TexCoordIndex, 0);
  device.SetTextureStageState(0, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
  device.SetTextureStageState(1, gpu::tss::ColorOp, gpu::top::Disable);
  device.SetTextureStageState(1, gpu::tss::AlphaOp, gpu::top::Disable);
}

// Returns null if either recording call fails. Between BeginStateBlock and EndStateBlock the set
// calls are recorded into the block rather than only applied.
gpu::StateBlock* RecordBlock(gpu::Device& device, const TextState& state) {
  gpu::StateBlock* block = nullptr;
  if (!gpu::Succeeded(device.BeginStateBlock())) return nullptr;
  SetDrawingStates(device, state);
  if (!gpu::Succeeded(device.EndStateBlock(block))) return nullptr;
  return block;
}

// If the temporary block cannot be made, nothing is recorded. Both pointers then stay null from
// the earlier release, so ReadyToDraw stays false.
void RecordStateBlocks(gpu::Device& device, TextState& state) {
  gpu::StateBlock* callers = nullptr;
  if (!gpu::Succeeded(device.CreateStateBlock(gpu::StateBlockType::All, callers))) return;
  // Captured first because recording changes the device; the Apply at the end puts the caller's
  // states back.
  callers->Capture();
  state.drawBlock = RecordBlock(device, state);
  // Records the same states as the draw block. A later Capture on it then saves exactly the states
  // that drawing overwrites, and its Apply restores them.
  state.saveBlock = RecordBlock(device, state);
  callers->Apply();
  callers->Release();
}

}  // namespace

// These four pointers are what ReadyToDraw checks before any drawing.
void ReleaseDeviceObjects(TextState& state) {
  ReleaseAtlas(state);
  shared::ReleaseAndClear(state.vertices);
  shared::ReleaseAndClear(state.drawBlock);
  shared::ReleaseAndClear(state.saveBlock);
}

void Rebuild(TextState& state) {
  // Releases first, so a settings change replaces the old objects rather than adding to them.
  ReleaseDeviceObjects(state);
  BuildAtlas(state);
  gpu::Device* device = Device();
  // Without a device the buffer and blocks stay null after the release, and drawing is skipped.
  if (!device) return;
  // 8400 bytes hold 50 screen characters (6 vertices of 28 bytes, 168 bytes each) but only 43
  // world characters (192 bytes each). Dynamic write-only suits the discard lock taken for every
  // batch.
  if (!gpu::Succeeded(device->CreateVertexBuffer(
          VertexBufferBytes, gpu::usage::WriteOnly | gpu::usage::Dynamic, 0, gpu::Pool::Default,
          state.vertices))) {
    state.vertices = nullptr;
    ShowRuntimeError("Unable to create vertex buffer for text library");
  }
  // The blocks are recorded even when the buffer failed; ReadyToDraw still refuses to draw without
  // it.
  RecordStateBlocks(*device, state);
}

}  // namespace vanta::text
