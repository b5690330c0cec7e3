// Text on the current render target: TextAt and CenterText as screen quads, Text3D as quads in
// the world placed by the text position matrix. Each call saves the caller's device state,
// applies the text state, draws its batches and puts the caller's state back.
#include <string_view>

#include "engine/text/device_objects.h"
#include "engine/text/double_byte.h"
#include "engine/text/glyph_batches.h"
#include "vanta/text.h"

namespace vanta {

namespace text {

namespace {

struct ScreenVertex {
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};
static_assert(sizeof(ScreenVertex) == 28);

struct WorldVertex {
  float x, y, z, nx, ny, nz, u, v;
};
static_assert(sizeof(WorldVertex) == 32);

constexpr std::uint32_t kScreenFvf = gpu::fvf::XYZRHW | gpu::fvf::Diffuse | gpu::fvf::Tex(1);
constexpr std::uint32_t kWorldFvf = gpu::fvf::XYZ | gpu::fvf::Normal | gpu::fvf::Tex(1);

// The ink colours of the 2D commands become the text colours; colours live in the atlas, so a
// change rebuilds it (a foreground change only when the background is not 0).
void AdoptInkColours(TextState& s) {
  if (!s.core) return;
  if (s.core->InkColour != s.settings.foreground) {
    s.settings.foreground = s.core->InkColour;
    if (s.settings.background != 0) Rebuild(s);
  }
  if (s.core->PaperColour != s.settings.background) {
    s.settings.background = s.core->PaperColour;
    Rebuild(s);
  }
}

bool ReadyToDraw(const TextState& s) {
  return Device() && s.atlas.texture && s.vertices && s.drawBlock && s.saveBlock;
}

// With a background the colours are in the atlas and the vertices are white; otherwise the
// vertices carry the foreground. Black ink is drawn as 1, 1, 1: a pure black would read as "no
// colour" where the picture is keyed on black.
std::uint32_t VertexColour(const TextSettings& s) {
  if (s.background != 0) return 0xFFFFFFFFu;
  return (s.foreground & 0xFFFFFFu) == 0 ? 0xFF010101u : s.foreground;
}

void FillScreenQuad(ScreenVertex* v, const GlyphQuad& q, std::uint32_t colour) {
  const float l = q.left - 0.5f, t = q.top - 0.5f, r = q.right - 0.5f, b = q.bottom - 0.5f;
  const GlyphBox& box = q.box;
  v[0] = {l, b, 0.9f, 1.0f, colour, box.left, box.bottom};
  v[1] = {l, t, 0.9f, 1.0f, colour, box.left, box.top};
  v[2] = {r, b, 0.9f, 1.0f, colour, box.right, box.bottom};
  v[3] = {r, t, 0.9f, 1.0f, colour, box.right, box.top};
  v[4] = {r, b, 0.9f, 1.0f, colour, box.right, box.bottom};
  v[5] = {l, t, 0.9f, 1.0f, colour, box.left, box.top};
}

void FillWorldQuad(WorldVertex* v, const GlyphQuad& q) {
  const GlyphBox& box = q.box;
  v[0] = {q.left, q.bottom, 0, 0, 0, -1, box.left, box.bottom};
  v[1] = {q.left, q.top, 0, 0, 0, -1, box.left, box.top};
  v[2] = {q.right, q.bottom, 0, 0, 0, -1, box.right, box.bottom};
  v[3] = {q.right, q.top, 0, 0, 0, -1, box.right, box.top};
  v[4] = {q.right, q.bottom, 0, 0, 0, -1, box.right, box.bottom};
  v[5] = {q.left, q.top, 0, 0, 0, -1, box.left, box.top};
}

void DrawOnScreen(TextState& s, int x, int y, std::string_view text) {
  gpu::Device& device = *Device();
  s.saveBlock->Capture();
  s.drawBlock->Apply();
  device.SetFVF(kScreenFvf);
  const std::uint32_t colour = VertexColour(s.settings);
  DrawBatches<ScreenVertex>(s, text, static_cast<float>(x), static_cast<float>(y),
                            s.settings.scale, 1.0f,
                            [colour](ScreenVertex* v, const GlyphQuad& q) {
                              FillScreenQuad(v, q, colour);
                            });
  s.saveBlock->Apply();
}

}  // namespace

}  // namespace text

void TextAt(int x, int y, const char* text) {
  text::TextState& s = text::State();
  text::AdoptInkColours(s);
  if (!text || !*text) return;
  if (s.settings.doubleByte && s.atlas.font) {
    text::DrawDoubleByteText(s, x, y, text);
    return;
  }
  if (text::ReadyToDraw(s)) text::DrawOnScreen(s, x, y, text);
}

void CenterText(int x, int y, const char* text) { TextAt(x - TextWidth(text) / 2, y, text); }

void Text3D(const char* text) {
  text::TextState& s = text::State();
  if (!text || !*text || !text::ReadyToDraw(s)) return;
  gpu::Device& device = *text::Device();
  gpu::Matrix world;
  device.GetTransform(gpu::ts::World(0), world);
  device.SetTransform(gpu::ts::World(0), s.positionMatrix);
  s.saveBlock->Capture();
  s.drawBlock->Apply();
  device.SetFVF(text::kWorldFvf);
  device.SetSamplerState(0, gpu::ss::MinFilter, gpu::tfilter::Linear);
  device.SetSamplerState(0, gpu::ss::MagFilter, gpu::tfilter::Linear);
  device.SetRenderState(gpu::rs::CullMode, gpu::cull::None);
  text::DrawBatches<text::WorldVertex>(s, text, 0.0f, 0.0f, 10.0f * s.settings.scale, -1.0f,
                                       text::FillWorldQuad);
  s.saveBlock->Apply();
  device.SetTransform(gpu::ts::World(0), world);
}

}  // namespace vanta
