// The text module's one state: the font settings, the glyph atlas, the device objects text is
// drawn with and the string commands' token position. Every file of the module works on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/font/font.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::text {

inline constexpr std::size_t FaceNameLimit = 79;  // characters a face name keeps
inline constexpr std::uint32_t SizeLimit = 100;   // points
inline constexpr int FirstGlyph = 32, LastGlyph = 255;
inline constexpr std::uint32_t VertexBufferBytes = 8400;
inline constexpr int CharactersPerBatch = 50;

struct TextSettings {
  std::string face = "fixedsys";
  std::uint32_t size = 12;
  int characterSet = 0;
  bool bold = false, italic = false;
  bool opaque = false;
  Colour foreground = 0xFFFFFFFFu;
  Colour background = 0xFF000000u;
  float scale = 1.0f;      // atlas texels per drawn pixel when the atlas had to be shrunk
  bool doubleByte = false; // the remembered character set is a double-byte one
};

struct GlyphBox {
  float left = 0, top = 0, right = 0, bottom = 0;  // fractions of the atlas size
  int width = 0;   // advance in pixels
  int height = 0;  // cell height in pixels
};

struct FontAtlas {
  gpu::Texture* texture = nullptr;
  std::uint32_t size = 0;
  gpu::Format format = gpu::format::Unknown;
  std::array<GlyphBox, LastGlyph + 1> glyphs{};
  font::Font font = nullptr;  // the font the atlas was drawn with
};

struct TextState {
  TextSettings settings;
  FontAtlas atlas;
  int rememberedSet = 0;  // the last non-zero character set ever asked for
  gpu::VertexBuffer* vertices = nullptr;
  gpu::StateBlock* drawBlock = nullptr;
  gpu::StateBlock* saveBlock = nullptr;
  gpu::Matrix positionMatrix;  // world transform of Text3D
  CoreData* core = nullptr;
  std::uint64_t rebuilds = 0;  // atlas builds so far
  std::string tokenText;       // copy of the text being split into tokens
  std::size_t tokenPosition = 0;
};

TextState& State();
gpu::Device* Device();  // the display's device, or null

}  // namespace vanta::text
