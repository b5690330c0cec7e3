// Commands that size, scale, place, turn and mirror a sprite.
#include "engine/image/services.h"
#include "engine/sprite/sprite_state.h"
#include "vanta/sprite.h"

namespace vanta {

using namespace sprite;

namespace {

constexpr int MaxScalePercent = 250000;

bool ValidPercent(int percent) { return percent >= 0 && percent <= MaxScalePercent; }

// Plain sprites of an image take its size again.
void TakeImageSize(SpriteRecord& s) {
  if (s.mode == AnimationMode::Plain && s.image > 0 && image::ImageExist(s.image)) {
    s.width = image::ImageWidth(s.image);
    s.height = image::ImageHeight(s.image);
  }
}

}  // namespace

void SizeSprite(int id, int width, int height) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (width < 0 || height < 0) {
    RaiseError(error::BadSize);
    return;
  }
  s->sizeX = s->width = width;
  s->sizeY = s->height = height;
  s->scaleX = static_cast<float>(width) / 100.0f;
  s->scaleY = static_cast<float>(height) / 100.0f;
  UpdatePositions(*s);
}

void ScaleSprite(int id, int percent) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (!ValidPercent(percent)) {
    RaiseError(error::BadScale);
    return;
  }
  s->sizeX = s->sizeY = 0;
  TakeImageSize(*s);
  s->scaleX = s->scaleY = static_cast<float>(percent) / 100.0f;
  UpdatePositions(*s);
}

void StretchSprite(int id, int xPercent, int yPercent) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (!ValidPercent(xPercent) || !ValidPercent(yPercent)) {
    RaiseError(error::BadScale);
    return;
  }
  s->sizeX = s->sizeY = 0;
  s->scaleX = static_cast<float>(xPercent) / 100.0f;
  s->scaleY = static_cast<float>(yPercent) / 100.0f;
  UpdatePositions(*s);
}

void OffsetSprite(int id, int x, int y) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  s->offsetX = x;
  s->offsetY = y;
  UpdatePositions(*s);
}

void MirrorSprite(int id) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  s->mirrored = !s->mirrored;
  UpdateTexCoords(*s);
}

void FlipSprite(int id) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  s->flipped = !s->flipped;
  UpdateTexCoords(*s);
}

void MoveSprite(int id, float distance) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  float sine, cosine;
  SineCosine(s->angle, sine, cosine);
  s->x += sine * distance;
  s->y -= cosine * distance;
  UpdatePositions(*s);
}

void RotateSprite(int id, float angle) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  s->angle = angle;
  UpdatePositions(*s);
}

}  // namespace vanta
