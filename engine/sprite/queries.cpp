// Sprite queries and bounding-box collision. Queries on a missing sprite answer -1 (0 for
// SpriteExist, SpriteMirrored and SpriteFlipped) after raising the error.
#include <algorithm>
#include <cmath>

#include "engine/image/services.h"
#include "engine/sprite/sprite_state.h"
#include "vanta/sprite.h"

namespace vanta {

using namespace sprite;

namespace {

// Answers sprite queries through Query, which returns the missing value after FindForCommand has
// raised its error. It tests overlaps of the axis-aligned boxes around each sprite's four corners.
// Colliding serves both SpriteCollision and SpriteHit. SpriteHit adds a per-sprite lastHit, so it
// reports only the first check of a new contact.
template <typename T, typename Read>
T Query(int id, T missing, Read read) {
  const SpriteRecord* s = FindForCommand(id);
  return s ? read(*s) : missing;
}

struct Box {
  float left, top, right, bottom;
};

// Uses the rotated corners, so a turned sprite's box grows; a square at 45 degrees fits in a box
// about 1.41 times as wide.
Box BoundsOf(const SpriteRecord& s) {
  Box b{s.vertices[0].x, s.vertices[0].y, s.vertices[0].x, s.vertices[0].y};
  for (const SpriteVertex& v : s.vertices) {
    b.left = std::min(b.left, v.x);
    b.right = std::max(b.right, v.x);
    b.top = std::min(b.top, v.y);
    b.bottom = std::max(b.bottom, v.y);
  }
  return b;
}

bool Collide(const SpriteRecord& a, const SpriteRecord& b) {
  // A sprite with no image (0 or below) never collides.
  if (a.image <= 0 || b.image <= 0) return false;
  const Box p = BoundsOf(a), q = BoundsOf(b);
  // Edges are inclusive: p.right 10 and q.left 10 count as touching.
  return p.right >= q.left && p.left <= q.right && p.bottom >= q.top && p.top <= q.bottom;
}

// The sprite `id` collides with: `other` itself (or 0), or for other = 0 the first sprite in
// creation order. -1 after an error; a missing other raises 302 only when `missingIsError`.
int Colliding(int id, int other, bool missingIsError) {
  const SpriteRecord* s = FindForCommand(id);
  if (!s) return -1;
  // `other` must be at most 22000000; 0 or less means all sprites are scanned.
  if (other > 22000000) {
    RaiseError(error::NumberOutOfRange);
    return -1;
  }
  if (other > 0) {
    const SpriteRecord* o = State().sprites.Find(other);
    if (!o) {
      if (!missingIsError) return 0;
      RaiseError(error::SpriteMissing);
      return -1;
    }
    return Collide(*s, *o) ? other : 0;
  }
  // The sprite never matches itself, and the first hit in table order wins.
  for (const auto& entry : State().sprites)
    if (entry.id != id && Collide(*s, *entry.record)) return entry.id;
  return 0;
}

}  // namespace

int SpriteExist(int id) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return 0;
  }
  return State().sprites.Contains(id) ? 1 : 0;
}

int SpriteX(int id) { return Query(id, -1, [](const SpriteRecord& s) { return static_cast<int>(s.x); }); }
int SpriteY(int id) { return Query(id, -1, [](const SpriteRecord& s) { return static_cast<int>(s.y); }); }
int SpriteImage(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.image; }); }

int SpriteWidth(int id) {
  return Query(id, -1, [](const SpriteRecord& s) {
    // A fixed size is returned as it is, unscaled.
    if (s.sizeX != 0) return s.sizeX;
    // Plain sprites read the image's current width and grid sprites their frame width; for example
    // 64 at scaleX 0.5 gives 32.
    const bool fromImage = s.mode == AnimationMode::Plain && s.image > 0 && image::ImageExist(s.image);
    const int width = fromImage ? image::ImageWidth(s.image) : s.width;
    return static_cast<int>(static_cast<float>(width) * s.scaleX);
  });
}

int SpriteHeight(int id) {
  return Query(id, -1, [](const SpriteRecord& s) {
    if (s.sizeY != 0) return s.sizeY;
    const bool fromImage = s.mode == AnimationMode::Plain && s.image > 0 && image::ImageExist(s.image);
    const int height = fromImage ? image::ImageHeight(s.image) : s.height;
    return static_cast<int>(static_cast<float>(height) * s.scaleY);
  });
}

// Scale is given as a truncated percentage: 1.5 gives 150.
int SpriteScaleX(int id) { return Query(id, -1, [](const SpriteRecord& s) { return static_cast<int>(s.scaleX * 100.0f); }); }
int SpriteScaleY(int id) { return Query(id, -1, [](const SpriteRecord& s) { return static_cast<int>(s.scaleY * 100.0f); }); }
int SpriteMirrored(int id) { return Query(id, 0, [](const SpriteRecord& s) { return s.mirrored ? 1 : 0; }); }
int SpriteFlipped(int id) { return Query(id, 0, [](const SpriteRecord& s) { return s.flipped ? 1 : 0; }); }
int SpriteOffsetX(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.offsetX; }); }
int SpriteOffsetY(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.offsetY; }); }
float SpriteAngle(int id) { return Query(id, -1.0f, [](const SpriteRecord& s) { return s.angle; }); }
int SpriteAlpha(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.alpha; }); }
int SpriteRed(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.red; }); }
int SpriteGreen(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.green; }); }
int SpriteBlue(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.blue; }); }
int SpriteVisible(int id) { return Query(id, -1, [](const SpriteRecord& s) { return s.visible ? 1 : 0; }); }

int SpriteFrame(int id) {
  return Query(id, -1, [](const SpriteRecord& s) {
    // Grid frames are reported from 1; a plain sprite's frame is its image number.
    return s.mode == AnimationMode::Grid ? s.currentFrame + 1 : s.image;
  });
}

int SpriteCollision(int id, int other) { return Colliding(id, other, true); }

int SpriteHit(int id, int other) {
  const int r = Colliding(id, other, false);
  // Errors return before lastHit changes.
  if (r < 0) return -1;
  // The sprite exists here, since Colliding returns 0 or more only after FindForCommand has found
  // it.
  SpriteRecord& s = *State().sprites.Find(id);
  const int previous = s.lastHit;
  s.lastHit = r;
  // Reports a hit only when the previous check found none. Results 7, 7, 0, 7 answer 7, 0, 0, 7,
  // and a switch straight from 7 to 9 answers 0.
  return r > 0 && previous == 0 ? r : 0;
}

}  // namespace vanta
