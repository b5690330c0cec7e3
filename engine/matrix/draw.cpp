// Drawing the grids: the early pass (before the objects, so grids hide and are hidden by them
// through the depth buffer) and the late pass (after the transparent objects, for blended
// grids). Each grid is one indexed triangle list, or one draw per 21 844-triangle piece.
#include "engine/matrix/draw.h"

#include <algorithm>

#include "engine/matrix/grid.h"

namespace vanta::matrix {

namespace {

// Blend factors of the presets 0 ... 4 (source, destination).
constexpr std::uint32_t Blends[5][2] = {
    {gpu::blend::One, gpu::blend::InvSrcColor},   {gpu::blend::DestColor, gpu::blend::SrcColor},
    {gpu::blend::SrcColor, gpu::blend::One},      {gpu::blend::SrcAlpha, gpu::blend::SrcAlpha},
    {gpu::blend::SrcColor, gpu::blend::DestColor}};

// Every state a grid depends on is set on each call, because the previous grid in the pass may
// have changed it.
void ApplyStates(gpu::Device& d, const MatrixGrid& g, const CoreData* core,
                 std::uint32_t sceneAmbient, std::uint32_t fogColour) {
  // The reflected pass mirrors the geometry, which flips its winding, so back-face culling
  // switches from CCW to CW.
  const bool mirrored = core && core->Camera.reflectedPass == 1;
  d.SetRenderState(gpu::rs::FillMode, g.wireframe ? gpu::fill::Wireframe : gpu::fill::Solid);
  d.SetRenderState(gpu::rs::CullMode, !g.cullBack ? gpu::cull::None
                                      : mirrored  ? gpu::cull::CW
                                                  : gpu::cull::CCW);
  d.SetRenderState(gpu::rs::ZEnable, g.depthTest ? 1 : 0);
  const bool fogOn = core && core->Camera.fogOn;
  d.SetRenderState(gpu::rs::FogEnable, fogOn && g.fog ? 1 : 0);
  // Fogged blended grids fog toward 0 rather than the scene fog colour. The colour is written only
  // while fog is on.
  if (fogOn) d.SetRenderState(gpu::rs::FogColor, g.fog && g.blendEnabled ? 0 : fogColour);
  // Grids that ignore the scene ambient get full white ambient.
  d.SetRenderState(gpu::rs::Ambient, g.sceneAmbient ? sceneAmbient : 0xFFFFFFFFu);
  d.SetRenderState(gpu::rs::AlphaBlendEnable, g.transparent || g.blendEnabled ? 1 : 0);
  // Transparent grids keep only pixels with alpha above 0 and blend by source alpha.
  d.SetRenderState(gpu::rs::AlphaTestEnable, g.transparent ? 1 : 0);
  d.SetRenderState(gpu::rs::AlphaFunc, g.transparent ? gpu::cmp::Greater : gpu::cmp::Always);
  d.SetRenderState(gpu::rs::AlphaRef, 0);
  if (g.transparent) {
    d.SetRenderState(gpu::rs::SrcBlend, gpu::blend::SrcAlpha);
    d.SetRenderState(gpu::rs::DestBlend, gpu::blend::InvSrcAlpha);
  }
  // The preset is written after the transparent factors, so it wins when both are set. Modes
  // outside 0 to 4 leave whichever factors the device already holds.
  if (g.blendEnabled && g.blendMode >= 0 && g.blendMode < 5) {
    d.SetRenderState(gpu::rs::SrcBlend, Blends[g.blendMode][0]);
    d.SetRenderState(gpu::rs::DestBlend, Blends[g.blendMode][1]);
  }
  // Depth writes stay on even for blended and transparent grids.
  d.SetRenderState(gpu::rs::ZWriteEnable, 1);
  d.SetSamplerState(0, gpu::ss::AddressU, g.addressMode);
  d.SetSamplerState(0, gpu::ss::AddressV, g.addressMode);
  d.SetSamplerState(0, gpu::ss::MagFilter, g.filter);
  d.SetSamplerState(0, gpu::ss::MinFilter, g.filter);
  d.SetSamplerState(0, gpu::ss::MipFilter, g.mipFilter);
  d.SetRenderState(gpu::rs::Lighting, g.lighting ? 1 : 0);
  // A white material keeps the lit colour set only by the lights, with the texture applied on top.
  if (g.lighting) {
    gpu::Material white;
    white.diffuse = white.ambient = {1, 1, 1, 1};
    d.SetMaterial(white);
  }
}

void ApplyStages(gpu::Device& d, const MatrixGrid& g) {
  // Colour is the texture times the lit diffuse colour, and alpha comes from the texture alone.
  d.SetTextureStageState(0, gpu::tss::ColorOp, gpu::top::Modulate);
  d.SetTextureStageState(0, gpu::tss::ColorArg1, gpu::ta::Texture);
  d.SetTextureStageState(0, gpu::tss::ColorArg2, gpu::ta::Diffuse);
  d.SetTextureStageState(0, gpu::tss::AlphaOp, gpu::top::SelectArg1);
  d.SetTextureStageState(0, gpu::tss::AlphaArg1, gpu::ta::Texture);
  d.SetTextureStageState(0, gpu::tss::TexCoordIndex, 0);
  d.SetTextureStageState(0, gpu::tss::TextureTransformFlags, gpu::ttff::Disable);
  d.SetTextureStageState(1, gpu::tss::ColorOp, gpu::top::Disable);
  // Wireframe grids are drawn without their texture.
  d.SetTexture(0, g.wireframe ? nullptr : g.texture);
}

void DrawGrid(gpu::Device& d, const MatrixGrid& g, CoreData* core) {
  // The placement's world matrix includes the grid's 90-degree turn about x.
  d.SetTransform(gpu::ts::World(0), g.placement.DeviceWorld());
  d.SetFVF(GridFvf);
  d.SetStreamSource(0, g.vertexBuffer, 0, sizeof(GridVertex));
  d.SetIndices(g.indexBuffer);
  const std::uint32_t triangles = g.Cells() * 2;
  // A grid of 21 844 triangles or fewer is one draw. With 30 000 triangles, the draws start at 0
  // (21 844 triangles) and at 21 844 (8 156 triangles). The base vertex first × 2 (four vertices
  // per two-triangle cell) rebases the shared index piece.
  for (std::uint32_t first = 0; first < triangles; first += PieceTriangles) {
    const std::uint32_t count = std::min(PieceTriangles, triangles - first);
    // A failed draw skips the grid's remaining pieces and adds nothing to the counters for the
    // failed piece.
    if (!gpu::Succeeded(d.DrawIndexedPrimitive(gpu::PrimitiveType::TriangleList,
                                               static_cast<std::int32_t>(first * 2), 0,
                                               count * 2, 0, count)))
      return;
    if (core) {
      core->PrimitiveCount += static_cast<std::int32_t>(count);
      core->DrawCallCount += 1;
    }
  }
}

void DrawPass(bool late) {
  MatrixState& s = State();
  gpu::Device* device = Device();
  if (!device || s.grids.Empty()) return;
  // The late pass is skipped in the reflected pass, so late grids never appear in reflections.
  if (late && s.core && s.core->Camera.reflectedPass == 1) return;
  std::uint32_t ambient = 0, fogColour = 0;
  // The scene ambient and fog colour are read before any grid changes them. They serve as the
  // scene values in ApplyStates and are restored at the end.
  device->GetRenderState(gpu::rs::Ambient, ambient);
  device->GetRenderState(gpu::rs::FogColor, fogColour);
  for (auto& [id, grid] : s.grids) {
    if (grid->drawLate != late) continue;
    ApplyStates(*device, *grid, s.core, ambient, fogColour);
    ApplyStages(*device, *grid);
    DrawGrid(*device, *grid, s.core);
  }
  // Resets the filters, blending, depth, fill mode, ambient and fog colour for what draws next.
  // Other states, such as culling, lighting and texture stages, stay as the last grid left them.
  for (std::uint32_t type : {gpu::ss::MagFilter, gpu::ss::MinFilter, gpu::ss::MipFilter})
    device->SetSamplerState(0, type, gpu::tfilter::Linear);
  device->SetRenderState(gpu::rs::AlphaBlendEnable, 0);
  device->SetRenderState(gpu::rs::ZWriteEnable, 1);
  device->SetRenderState(gpu::rs::ZEnable, 1);
  device->SetRenderState(gpu::rs::FillMode, gpu::fill::Solid);
  device->SetRenderState(gpu::rs::Ambient, ambient);
  device->SetRenderState(gpu::rs::FogColor, fogColour);
}

}  // namespace

void DrawEarlyPass() { DrawPass(false); }
void DrawLatePass() { DrawPass(true); }

}  // namespace vanta::matrix
