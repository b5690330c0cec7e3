// Sprite geometry: the four corners from position, size or scale, offset and angle (rotated about
// the position), the texture coordinates of the image or of the current frame of a grid, and the
// corner colours.
#include <cmath>

#include "engine/image/services.h"
#include "engine/sprite/sprite_state.h"

namespace vanta::sprite {

namespace {

// Rebuilds a sprite's four corner vertices from its position, size or scale, offset and angle. It
// also sets texture coordinates from the image or the current grid frame, and one packed colour
// for all corners. Corners are ordered top-left, top-right, bottom-left, bottom-right. Callers run
// UpdatePositions, UpdateTexCoords and UpdateColours after changing the matching fields, with
// TakeImage first when the image changes.
constexpr float Radians = 0.017453292f;

// Left, top, right and bottom of the sprite standing at (x, y) (pixel centres at integers).
void Edges(const SpriteRecord& s, float x, float y, float& left, float& top, float& right,
           float& bottom) {
  // A non-zero sizeX selects the fixed-size path, using sizeX and sizeY as given, with no scaling.
  if (s.sizeX != 0) {
    left = x - static_cast<float>(s.offsetX) - 0.5f;
    right = left + static_cast<float>(s.sizeX);
    top = y - static_cast<float>(s.offsetY) - 0.5f;
    bottom = top + static_cast<float>(s.sizeY);
    return;
  }
  // Example: x 100, offsetX 10, scaleX 1.5 and width 32 give m = 100 - 15 = 85, left 84.5 and
  // right 85 + 48 - 0.5 = 132.5.
  const float m = x - std::trunc(static_cast<float>(s.offsetX) * s.scaleX);
  const float n = y - std::trunc(static_cast<float>(s.offsetY) * s.scaleY);
  left = m - 0.5f;
  right = m + std::trunc(s.scaleX * static_cast<float>(s.width)) - 0.5f;
  top = n - 0.5f;
  bottom = n + std::trunc(s.scaleY * static_cast<float>(s.height)) - 0.5f;
}

void SetCorners(SpriteRecord& s, float left, float top, float right, float bottom) {
  s.vertices[0].x = left;
  s.vertices[0].y = top;
  s.vertices[1].x = right;
  s.vertices[1].y = top;
  s.vertices[2].x = left;
  s.vertices[2].y = bottom;
  s.vertices[3].x = right;
  s.vertices[3].y = bottom;
}

// u of the left and right corners, v of the top and bottom ones.
void SetTexCoords(SpriteRecord& s, float uLeft, float uRight, float vTop, float vBottom) {
  // Mirroring and flipping swap coordinates rather than corners, so the geometry stays where it
  // is.
  if (s.mirrored) std::swap(uLeft, uRight);
  if (s.flipped) std::swap(vTop, vBottom);
  s.vertices[0].u = s.vertices[2].u = uLeft;
  s.vertices[1].u = s.vertices[3].u = uRight;
  s.vertices[0].v = s.vertices[1].v = vTop;
  s.vertices[2].v = s.vertices[3].v = vBottom;
}

}  // namespace

void SineCosine(float angle, float& sine, float& cosine) {
  // Whole degrees in [0, 360) use the tables filled by the module; 90.5, 360 or a negative angle
  // computes sin and cos instead.
  if (angle >= 0.0f && angle < 360.0f && std::trunc(angle) == angle) {
    sine = State().sine[static_cast<std::size_t>(angle)];
    cosine = State().cosine[static_cast<std::size_t>(angle)];
  } else {
    sine = std::sin(angle * Radians);
    cosine = std::cos(angle * Radians);
  }
}

void UpdatePositions(SpriteRecord& s) {
  float left, top, right, bottom;
  if (s.angle == 0.0f) {
    Edges(s, s.x, s.y, left, top, right, bottom);
    SetCorners(s, left, top, right, bottom);
    return;
  }
  // Edges are built around the origin, rotated, then moved to (x, y), so the sprite turns about
  // its position with the offset included.
  Edges(s, 0, 0, left, top, right, bottom);
  SetCorners(s, left, top, right, bottom);
  float sine, cosine;
  SineCosine(s.angle, sine, cosine);
  for (SpriteVertex& v : s.vertices) {
    const float x = v.x, y = v.y;
    v.x = x * cosine - y * sine + s.x;
    v.y = x * sine + y * cosine + s.y;
  }
}

void UpdateTexCoords(SpriteRecord& s) {
  if (s.mode == AnimationMode::Plain || s.framesAcross <= 0 || s.framesDown <= 0) {
    SetTexCoords(s, 0, s.uScale, 0, s.vScale);
    return;
  }
  const float fu = s.uScale / static_cast<float>(s.framesAcross);
  const float fv = s.vScale / static_cast<float>(s.framesDown);
  // Frames run left to right, top to bottom. With 4 across, 2 down and frame 5, column 1 and row 1
  // give u from 0.25 to 0.5 of uScale and v from vScale/2 to vScale.
  const int column = s.currentFrame % s.framesAcross, row = s.currentFrame / s.framesAcross;
  const float u0 = static_cast<float>(column) * fu;
  const float vBottom = s.vScale - static_cast<float>(s.framesDown - row - 1) * fv;
  SetTexCoords(s, u0, u0 + fu, vBottom - fv, vBottom);
}

void UpdateColours(SpriteRecord& s) {
  // Only the low byte of each channel is kept; alpha goes in the top byte.
  const auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xFF; };
  const std::uint32_t colour =
      byte(s.alpha) << 24 | byte(s.red) << 16 | byte(s.green) << 8 | byte(s.blue);
  for (SpriteVertex& v : s.vertices) v.colour = colour;
}

bool TakeImage(SpriteRecord& s, int image) {
  gpu::BaseTexture* texture = image::GetImageTexture(image);
  if (!texture) return false;
  s.texture = TextureRef(texture);
  s.uScale = image::ImageUScale(image);
  s.vScale = image::ImageVScale(image);
  // Grid sprites keep the frame size set by CreateAnimatedSprite.
  if (s.mode == AnimationMode::Plain) {
    s.width = image::ImageWidth(image);
    s.height = image::ImageHeight(image);
  }
  return true;
}

}  // namespace vanta::sprite
