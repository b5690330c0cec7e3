// Building the glyph atlas.
//
// Every code from 32 to 255 is measured and given a cell in rows across the atlas (16 texels of
// air after each Western glyph, 2 after others); the cells are drawn hard-edged, white on black,
// into a coverage canvas, which is then written into the texture with the text colours: covered
// texels take the foreground colour, empty ones the background colour when the text is opaque.
// The atlas starts at 256, 512 or 1024 texels by the height of "g" and doubles until every cell
// fits; when even the device's largest texture is too small the font is drawn smaller by the
// text scale and quads are stretched back when drawn.
#include "engine/text/atlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/display/services.h"
#include "engine/text/font_choice.h"
#include "vanta/core.h"

namespace vanta::text {

namespace {

// Atlas formats in order of preference; the first the device takes with the drawing surface's
// format is used. Only formats with alpha can hold glyph coverage.
constexpr gpu::Format kAtlasFormats[] = {gpu::format::A4R4G4B4, gpu::format::A1R5G5B5,
                                         gpu::format::A8R8G8B8};
constexpr int kMaxScaleAttempts = 4;

struct Cell {
  int x = 0, y = 0, width = 0, height = 0;  // width and height as measured (cx, cy)
  int extra = 0;                            // italic room not counted in the advance
  int offset = 0;                           // italic glyphs are drawn this far right
};

// The drawing surface's format first, then the display mode's: a bitmap may be in a format no
// display mode has.
gpu::Format ChooseFormat(const TextState& state, gpu::Object& object) {
  std::vector<gpu::Format> adapterFormats;
  if (auto* surface = static_cast<gpu::Surface*>(state.core ? state.core->CurrentSurface : nullptr))
    adapterFormats.push_back(surface->GetDesc().format);
  gpu::DisplayMode mode;
  if (Device() && gpu::Succeeded(Device()->GetDisplayMode(mode))) adapterFormats.push_back(mode.format);
  for (gpu::Format adapter : adapterFormats)
    for (gpu::Format format : kAtlasFormats)
      if (gpu::Succeeded(object.CheckDeviceFormat(0, gpu::DeviceType::Hardware, adapter, 0, format)))
        return format;
  return gpu::format::Unknown;
}

// Lays the cells out in rows of `size` texels; false when they run past the bottom.
bool Pack(std::vector<Cell>& cells, int size, int characterSet) {
  int x = 0, y = 0;
  for (Cell& cell : cells) {
    if (x + cell.width + 1 > size) {
      x = 0;
      y += cell.height + 2;
    }
    if (cell.width + 1 > size || y + cell.height + 1 > size) return false;
    cell.x = x;
    cell.y = y;
    x += cell.width + (characterSet == 0 ? 16 : 2);
  }
  return true;
}

std::vector<Cell> MeasureCells(font::Font font, const TextSettings& s) {
  std::vector<Cell> cells(LastGlyph - FirstGlyph + 1);
  for (int code = FirstGlyph; code <= LastGlyph; ++code) {
    const char c = static_cast<char>(code);
    const font::Extent extent = font::MeasureText(font, std::string_view(&c, 1));
    Cell& cell = cells[code - FirstGlyph];
    cell.width = extent.width;
    cell.height = extent.height;
    if (s.italic) {
      cell.extra = extent.height / 4;
      cell.offset = extent.height / 8;
      cell.width += static_cast<int>(s.size / 3) + 5;
    }
  }
  return cells;
}

std::uint32_t PlannedSize(font::Font font) {
  const int height = font::MeasureText(font, "g").height;
  return height > 40 ? 1024 : height > 15 ? 512 : 256;
}

// The texel for a coverage in the atlas format, with the colours of the settings.
struct TexelEncoder {
  gpu::Format format;
  Colour covered, empty;  // ARGB colours of covered and empty texels (alpha from coverage)

  static Colour Channels(Colour c) { return c & 0x00FFFFFFu; }

  std::uint32_t operator()(std::uint8_t coverage) const {
    const Colour colour = coverage ? covered : empty;
    const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    switch (format) {
      case gpu::format::A4R4G4B4:
        return (static_cast<std::uint32_t>(coverage >> 4) << 12) | ((r >> 4) << 8) |
               ((g >> 4) << 4) | (b >> 4);
      case gpu::format::A1R5G5B5:
        return (coverage >= 128 ? 0x8000u : 0u) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
      default:
        return (static_cast<std::uint32_t>(coverage) << 24) | Channels(colour);
    }
  }
};

TexelEncoder EncoderFor(const TextSettings& s, gpu::Format format) {
  // With a background of 0 the colour comes from the vertices: glyphs are stored white.
  if (s.background == 0) return {format, 0xFFFFFFu, 0};
  return {format, TexelEncoder::Channels(s.foreground),
          s.opaque ? TexelEncoder::Channels(s.background) : 0u};
}

bool FillTexture(gpu::Texture& texture, const std::vector<std::uint8_t>& coverage,
                 std::uint32_t size, const TexelEncoder& encode) {
  gpu::LockedRect locked;
  if (!gpu::Succeeded(texture.LockRect(0, locked, nullptr, 0))) return false;
  const int bytes = gpu::FormatBytesPerPixel(encode.format);
  for (std::uint32_t y = 0; y < size; ++y) {
    auto* row = static_cast<std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch;
    const std::uint8_t* source = coverage.data() + static_cast<std::size_t>(y) * size;
    for (std::uint32_t x = 0; x < size; ++x) {
      const std::uint32_t texel = encode(source[x]);
      std::memcpy(row + static_cast<std::size_t>(x) * bytes, &texel, static_cast<std::size_t>(bytes));
    }
  }
  texture.UnlockRect(0);
  return true;
}

// The font at `scale` and its cells packed into the smallest atlas that holds them; size 0 when
// none up to `maxSize` does.
std::uint32_t PackFont(TextState& state, float scale, std::uint32_t maxSize,
                       std::vector<Cell>& cells) {
  font::DestroyFont(state.atlas.font);
  state.atlas.font = font::CreateFont(FontRequestFor(state, scale));
  if (!state.atlas.font) return 0;
  cells = MeasureCells(state.atlas.font, state.settings);
  for (std::uint32_t size = std::min(PlannedSize(state.atlas.font), maxSize); size <= maxSize;
       size *= 2)
    if (Pack(cells, static_cast<int>(size), state.settings.characterSet)) return size;
  return 0;
}

}  // namespace

void ReleaseAtlas(TextState& state) {
  if (state.atlas.texture) state.atlas.texture->Release();
  font::DestroyFont(state.atlas.font);
  state.atlas = FontAtlas{};
}

void BuildAtlas(TextState& state) {
  ReleaseAtlas(state);
  ++state.rebuilds;
  gpu::Device* device = Device();
  gpu::Caps caps;
  if (device) device->GetDeviceCaps(caps);
  const std::uint32_t maxSize = std::max<std::uint32_t>(caps.maxTextureWidth, 256);

  std::vector<Cell> cells;
  float scale = 1.0f;
  std::uint32_t size = PackFont(state, scale, maxSize, cells);
  for (int attempt = 0; size == 0 && state.atlas.font && attempt < kMaxScaleAttempts; ++attempt) {
    scale *= 0.5f;
    size = PackFont(state, scale, maxSize, cells);
  }
  TextSettings& s = state.settings;
  s.scale = scale;
  if (size == 0) return;

  FontAtlas& atlas = state.atlas;
  atlas.size = size;
  const float texels = static_cast<float>(size);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(size) * size, 0);
  for (int code = FirstGlyph; code <= LastGlyph; ++code) {
    const Cell& cell = cells[code - FirstGlyph];
    const char c = static_cast<char>(code);
    // Each glyph is clipped to its cell, so what is drawn stays inside the measured box.
    font::GreyCanvas cellCanvas{coverage.data() + static_cast<std::size_t>(cell.y) * size + cell.x,
                                cell.width, cell.height, static_cast<int>(size)};
    font::DrawText(atlas.font, std::string_view(&c, 1), cellCanvas, cell.offset, 0,
                   font::Smoothing::Off);
    GlyphBox& box = atlas.glyphs[code];
    box.left = static_cast<float>(cell.x) / texels;
    box.top = static_cast<float>(cell.y) / texels;
    box.right = static_cast<float>(cell.x + cell.width + 1) / texels;
    box.bottom = static_cast<float>(cell.y + cell.height + 1) / texels;
    box.width = static_cast<int>(static_cast<float>(cell.width - cell.extra) / scale);
    box.height = cell.height;
  }

  gpu::Object* object = display::GetDirect3D();
  if (!device || !object) return;
  atlas.format = ChooseFormat(state, *object);
  if (atlas.format == gpu::format::Unknown ||
      !gpu::Succeeded(device->CreateTexture(size, size, 1, 0, atlas.format, gpu::Pool::Managed,
                                            atlas.texture))) {
    atlas.texture = nullptr;
    ShowRuntimeError("Unable to create font texture in text library");
    return;
  }
  FillTexture(*atlas.texture, coverage, size, EncoderFor(s, atlas.format));
}

}  // namespace vanta::text
