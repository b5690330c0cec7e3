// Glyph quads in batches through the text vertex buffer.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/text/text_state.h"

namespace vanta::text {

// Corners of one glyph's quad in the units of the caller (screen pixels or world units) and
// its texture box.
struct GlyphQuad {
  float left, top, right, bottom;  // position: top < bottom on screen, top > bottom in the world
  const GlyphBox& box;
};

// Walks a text: a line feed returns to the start and moves down a cell, codes below 32 are
// skipped, every other code yields its quad at the pen, which then moves by the glyph's width.
// `unit` divides texel sizes into the caller's units; `down` is +1 on screen, -1 in the world.
template <typename EmitQuad>
void LayOutGlyphs(const TextState& state, std::string_view text, float x, float y, float unit,
                  float down, EmitQuad emit) {
  const FontAtlas& atlas = state.atlas;
  const float texels = static_cast<float>(atlas.size);
  const GlyphBox& space = atlas.glyphs[' '];
  float sx = x, sy = y;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code == '\n') {
      sx = x;
      sy += down * (space.bottom - space.top) * texels / unit;
      continue;
    }
    if (code < FirstGlyph) continue;
    const GlyphBox& box = atlas.glyphs[code];
    const float w = (box.right - box.left) * texels / unit;
    const float h = (box.bottom - box.top) * texels / unit;
    emit(GlyphQuad{sx, sy, sx + w, sy + down * h, box});
    sx += static_cast<float>(box.width) * state.settings.scale / unit;
  }
}

// Draws vertices six per glyph from the vertex buffer in batches as full as the buffer allows
// (at most 50 characters); `Vertex` is the vertex record, `fill` writes a glyph's six.
template <typename Vertex, typename Fill>
void DrawBatches(TextState& state, std::string_view text, float x, float y, float unit, float down,
                 Fill fill) {
  gpu::Device* device = Device();
  constexpr std::uint32_t vertexBytes = sizeof(Vertex) * 6;
  const int perBatch = std::min<int>(CharactersPerBatch, VertexBufferBytes / vertexBytes);
  device->SetStreamSource(0, state.vertices, 0, sizeof(Vertex));
  void* locked = nullptr;
  int count = 0;
  auto lock = [&] {
    if (!gpu::Succeeded(state.vertices->Lock(0, 0, locked, gpu::lock::Discard))) locked = nullptr;
  };
  auto flush = [&] {
    state.vertices->Unlock();
    if (count) device->DrawPrimitive(gpu::PrimitiveType::TriangleList, 0, 2 * count);
    count = 0;
    locked = nullptr;
  };
  lock();
  LayOutGlyphs(state, text, x, y, unit, down, [&](const GlyphQuad& quad) {
    if (!locked) return;
    fill(static_cast<Vertex*>(locked) + count * 6, quad);
    if (++count < perBatch) return;
    flush();
    lock();
  });
  if (locked) flush();
}

}  // namespace vanta::text
