// Frames: a plain sprite's frame n is image n; a grid sprite (CreateAnimatedSprite) cuts its
// image into across x down frames numbered from 1, left to right and top to bottom. PlaySprite
// steps through a range of frames, one step per call once the delay has passed.
#include <algorithm>
#include <cstdint>

#include "engine/image/services.h"
#include "engine/sprite/sprite_state.h"
#include "platform/win/win.h"
#include "vanta/sprite.h"

namespace vanta {

using namespace sprite;

namespace {

constexpr int MaxNumber = 22000000;
constexpr float Offscreen = -1000000.0f;

// Shows frame `index` (0-based); false when the sprite has no such frame.
bool ShowFrame(SpriteRecord& s, int index) {
  if (s.mode == AnimationMode::Grid) {
    if (index < 0 || index >= s.frameCount) return false;
    s.shownFrame = s.currentFrame;
    s.currentFrame = index;
    s.width = s.frameWidth;
    s.height = s.frameHeight;
  } else {
    if (!TakeImage(s, index + 1)) return false;
    s.image = index + 1;
    s.currentFrame = index;
  }
  UpdatePositions(s);
  UpdateTexCoords(s);
  return true;
}

}  // namespace

void SetSpriteFrame(int id, int frame) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (frame > MaxNumber) {
    RaiseError(error::ImageOutOfRange);
    return;
  }
  ShowFrame(*s, frame - 1);
}

void PlaySprite(int id, int firstFrame, int lastFrame, int delay) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (!ValidNumber(firstFrame) || !ValidNumber(lastFrame)) {
    RaiseError(error::ImageOutOfRange);
    return;
  }
  if (static_cast<unsigned>(delay) > static_cast<unsigned>(MaxNumber)) {
    RaiseError(error::BadDelay);
    return;
  }
  s->firstFrame = firstFrame - 1;
  s->lastFrame = lastFrame - 1;
  s->delay = delay;
  const std::uint32_t now = win::TimeGetTime();
  if (!s->playing) {
    s->playing = true;
    s->lastStepTime = now;
    ShowFrame(*s, s->firstFrame);
    return;
  }
  // Unsigned difference: right across the wrap of the millisecond counter.
  if (now - s->lastStepTime < static_cast<std::uint32_t>(s->delay)) return;
  s->lastStepTime = now;
  const bool inRange = s->currentFrame >= s->firstFrame && s->currentFrame < s->lastFrame;
  ShowFrame(*s, inRange ? s->currentFrame + 1 : s->firstFrame);
}

void CreateAnimatedSprite(int id, const char* fileName, int across, int down, int image) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return;
  }
  if (State().sprites.Contains(id)) {
    RaiseError(error::SpriteExists);
    return;
  }
  if (across < 1) {
    RaiseError(error::BadAcross);
    return;
  }
  if (down < 1) {
    RaiseError(error::BadDown);
    return;
  }
  if (!ValidNumber(image)) {
    RaiseError(error::BadImage);
    return;
  }
  SpriteRecord* s = image::LoadImageService(fileName, image, 1)
                        ? CreateSprite(id, Offscreen, Offscreen, image)
                        : nullptr;
  if (!s) {
    RaiseError(error::CreationFailed);
    return;
  }
  s->mode = AnimationMode::Grid;
  s->framesAcross = across;
  s->framesDown = down;
  s->frameWidth = image::ImageWidth(image) / across;
  s->frameHeight = image::ImageHeight(image) / down;
  s->frameCount = static_cast<int>(std::min<std::int64_t>(std::int64_t{across} * down, MaxNumber));
  s->currentFrame = s->shownFrame = 0;
  ShowFrame(*s, 0);
}

}  // namespace vanta
