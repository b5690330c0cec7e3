// The sprite renderer: one state set-up, then each visible sprite as two triangles from memory,
// which the device merges into one GL draw while texture and blending stay the same. The frame
// hook draws every sprite ordered by priority (lowest first, negatives included) and, within a
// priority, by creation.
#include <algorithm>
#include <vector>

#include "engine/image/services.h"
#include "engine/sprite/services.h"
#include "engine/sprite/sprite_state.h"

namespace vanta::sprite {

namespace {

void SetUpStates(gpu::Device& d) {
  using namespace gpu;
  d.SetFVF(SpriteFvf);
  d.SetRenderState(rs::AlphaTestEnable, 0);
  d.SetRenderState(rs::FillMode, fill::Solid);
  d.SetRenderState(rs::DitherEnable, 0);
  d.SetRenderState(rs::Lighting, 0);
  d.SetRenderState(rs::CullMode, cull::None);
  d.SetRenderState(rs::FogEnable, 0);
  d.SetRenderState(rs::ZWriteEnable, 0);
  d.SetRenderState(rs::ZEnable, zb::False);
  d.SetRenderState(rs::ColorVertex, 1);
  d.SetRenderState(rs::DiffuseMaterialSource, mcs::Color1);
  d.SetRenderState(rs::SpecularMaterialSource, mcs::Material);
  d.SetRenderState(rs::AmbientMaterialSource, mcs::Material);
  d.SetRenderState(rs::EmissiveMaterialSource, mcs::Material);
  d.SetRenderState(rs::SpecularEnable, 0);
  d.SetRenderState(rs::MultisampleAntialias, 0);
  d.SetRenderState(rs::SrcBlend, blend::SrcAlpha);
  d.SetRenderState(rs::DestBlend, blend::InvSrcAlpha);
  const std::uint32_t filter = State().linearFilter ? tfilter::Linear : tfilter::Point;
  d.SetSamplerState(0, ss::MagFilter, filter);
  d.SetSamplerState(0, ss::MinFilter, filter);
  d.SetSamplerState(0, ss::MipFilter, tfilter::None);
  d.SetTextureStageState(0, tss::ColorOp, top::Modulate);
  d.SetTextureStageState(0, tss::ColorArg1, ta::Texture);
  d.SetTextureStageState(0, tss::ColorArg2, ta::Diffuse);
  d.SetTextureStageState(0, tss::AlphaOp, top::Modulate);
  d.SetTextureStageState(0, tss::AlphaArg1, ta::Texture);
  d.SetTextureStageState(0, tss::AlphaArg2, ta::Diffuse);
}

}  // namespace

void RenderBatch(std::span<SpriteRecord* const> sprites) {
  gpu::Device* device = State().device;
  if (!device || sprites.empty()) return;
  SetUpStates(*device);
  // Clamped, so that a filtered edge never picks up texels from the opposite edge.
  std::uint32_t addressU = gpu::taddress::Wrap, addressV = gpu::taddress::Wrap;
  device->GetSamplerState(0, gpu::ss::AddressU, addressU);
  device->GetSamplerState(0, gpu::ss::AddressV, addressV);
  device->SetSamplerState(0, gpu::ss::AddressU, gpu::taddress::Clamp);
  device->SetSamplerState(0, gpu::ss::AddressV, gpu::taddress::Clamp);
  int blending = -1;
  for (const SpriteRecord* s : sprites) {
    if (!s->visible) continue;
    if (static_cast<int>(s->transparent) != blending) {
      blending = s->transparent ? 1 : 0;
      device->SetRenderState(gpu::rs::AlphaBlendEnable, static_cast<std::uint32_t>(blending));
    }
    device->SetTexture(0, s->image > 0 ? image::GetImageTexture(s->image) : s->texture.get());
    device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleStrip, 2, s->vertices,
                            sizeof(SpriteVertex));
  }
  device->SetRenderState(gpu::rs::AlphaBlendEnable, 0);
  device->SetRenderState(gpu::rs::ZEnable, gpu::zb::True);
  device->SetSamplerState(0, gpu::ss::AddressU, addressU);
  device->SetSamplerState(0, gpu::ss::AddressV, addressV);
}

void DrawAllSprites() {
  std::vector<SpriteRecord*>& batch = State().batch;
  batch.clear();
  for (auto& entry : State().sprites)
    if (entry.record->visible) batch.push_back(entry.record.get());
  std::stable_sort(batch.begin(), batch.end(), [](const SpriteRecord* a, const SpriteRecord* b) {
    return a->priority < b->priority;
  });
  RenderBatch(batch);
}

void PasteTexture(gpu::BaseTexture* texture, float uExtent, float vExtent, float x1, float y1,
                  float x2, float y2) {
  SpriteRecord s;
  s.texture = TextureRef(texture);
  s.transparent = false;
  const float vTop = vExtent < 0 ? 1.0f : 0.0f, vBottom = vExtent < 0 ? 0.0f : vExtent;
  const SpriteVertex corners[4] = {{x1, y1, 0.5f, 1, 0xFFFFFFFFu, 0, vTop},
                                   {x2, y1, 0.5f, 1, 0xFFFFFFFFu, uExtent, vTop},
                                   {x1, y2, 0.5f, 1, 0xFFFFFFFFu, 0, vBottom},
                                   {x2, y2, 0.5f, 1, 0xFFFFFFFFu, uExtent, vBottom}};
  std::copy(std::begin(corners), std::end(corners), s.vertices);
  SpriteRecord* const batch[] = {&s};
  RenderBatch(batch);
}

}  // namespace vanta::sprite
