// The sprite module's state and the internal routines its command files share.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/shared/id_list.h"
#include "engine/sprite/sprite_record.h"
#include "vanta/core.h"

namespace vanta::sprite {

struct SpriteState {
  gpu::Device* device = nullptr;
  CoreData* core = nullptr;
  shared::IdList<SpriteRecord> sprites;
  std::vector<SpriteRecord*> batch;  // the frame's draw order, kept to reuse its memory
  std::array<float, 360> sine{}, cosine{};
  int backdropMode = 0;  // 0 none, 1 save and restore the screen, 2 clear to the backdrop colour
  bool firstSprite = true;
  gpu::Surface* backBuffer = nullptr;  // mode 1: the screen and its saved copy
  gpu::Surface* backdropCopy = nullptr;
  bool linearFilter = false;
};

SpriteState& State();

namespace error {
inline constexpr int CreationFailed = 300, NumberOutOfRange = 301, SpriteMissing = 302,
                     BadBackdropMode = 303, BadTransparency = 304, BadScale = 311, BadSize = 312,
                     BadAlpha = 314, BadColour = 315, BadDelay = 316, BadCorner = 317,
                     BadAcross = 318, BadDown = 319, BadImage = 320, SpriteExists = 321,
                     ImageOutOfRange = 501;
}

// 1-22000000.
inline bool ValidNumber(int id) { return static_cast<std::uint32_t>(id) - 1u <= 21999999u; }
// The sprite numbered `id`, raising 301 / 302 when out of range / missing.
SpriteRecord* FindForCommand(int id);

// Geometry (geometry.cpp).
void SineCosine(float degrees, float& sine, float& cosine);  // tables for whole degrees 0-359
void UpdatePositions(SpriteRecord& s);  // corners from position, size, scale, offset, angle
void UpdateTexCoords(SpriteRecord& s);  // corner u, v from the image or the frame
void UpdateColours(SpriteRecord& s);    // corner colours from alpha, red, green, blue
// Takes size, texture and extent from the sprite's image (grid sprites keep their frame size);
// false when the image is missing.
bool TakeImage(SpriteRecord& s, int image);

// Makes sprite `id` showing `image` at (x, y), replacing any sprite of that number (-1: no
// image); null (after raising 501) when the image is missing.
SpriteRecord* CreateSprite(int id, float x, float y, int image);

// Drawing (render.cpp): the sprites in the given order, skipping hidden ones, as one batch.
void RenderBatch(std::span<SpriteRecord* const> sprites);

// Frame hooks (backdrop.cpp, render.cpp).
void CaptureBackdrop();
void DrawAllSprites();
void RestoreBackdrop();
void ReleaseBackdrop();

}  // namespace vanta::sprite
