// The sprite record: where a sprite stands, how it is sized, turned and coloured, which image
// (or frame of a grid of frames) it shows, and the four pre-transformed corners the renderer
// draws (top-left, top-right, bottom-left, bottom-right).
#pragma once

#include <cstdint>

#include "engine/image/texture_ref.h"
#include "platform/gpu/gpu.h"

namespace vanta::sprite {

struct SpriteVertex {
  float x = 0, y = 0, z = 0.5f, rhw = 1.0f;
  std::uint32_t colour = 0xFFFFFFFFu;
  float u = 0, v = 0;
};
static_assert(sizeof(SpriteVertex) == 28);
inline constexpr std::uint32_t SpriteFvf = gpu::fvf::XYZRHW | gpu::fvf::Diffuse | gpu::fvf::Tex(1);

// The sprite keeps its texture alive even when the image it came from is deleted or reloaded.
using image::TextureRef;

enum class AnimationMode { Plain, Grid };

struct SpriteRecord {
  float x = 0, y = 0;
  int alpha = 255, red = 255, green = 255, blue = 255;
  int offsetX = 0, offsetY = 0;
  int width = 0, height = 0;  // image or frame size
  float uScale = 1, vScale = 1;
  float scaleX = 1, scaleY = 1;
  bool transparent = true;
  int sizeX = 0, sizeY = 0;  // explicit size; 0 = width x scale
  float angle = 0;           // degrees
  int priority = 0;
  TextureRef texture;
  int image = 0;  // 0 or -1: none (the stored texture is drawn)
  bool visible = true, flipped = false, mirrored = false;
  int lastHit = 0;
  AnimationMode mode = AnimationMode::Plain;
  // PlaySprite: 0-based range, delay and the time of the last step (milliseconds).
  int firstFrame = 0, lastFrame = 0, delay = 0;
  std::uint32_t lastStepTime = 0;
  bool playing = false;
  // Grid of frames.
  int frameWidth = 0, frameHeight = 0, frameCount = 0, framesAcross = 0, framesDown = 0;
  int currentFrame = 0, shownFrame = 0;  // 0-based
  SpriteVertex vertices[4];
};

}  // namespace vanta::sprite
