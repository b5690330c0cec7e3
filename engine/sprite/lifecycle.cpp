// Making, updating, pasting, cloning and deleting sprites. The first sprite ever made switches
// the backdrop to clearing (mode 2) unless SetSprite chose a mode first.
#include <memory>

#include "engine/image/services.h"
#include "engine/sprite/sprite_state.h"
#include "vanta/sprite.h"

namespace vanta {

namespace sprite {

// Makes, moves, pastes, clones and deletes numbered sprites in the shared sprite table.
// CreateSprite gives a new record its image, texture coordinates, colours and corners. The first
// time it runs, it turns the backdrop to mode 2 unless SetSprite has already cleared firstSprite.
// Deleting the last sprite sets the backdrop to mode 0 and leaves firstSprite false.
SpriteRecord* CreateSprite(int id, float x, float y, int image) {
  SpriteState& st = State();
  auto s = std::make_unique<SpriteRecord>();
  s->x = x;
  s->y = y;
  s->image = image;
  // An image of 0 or below (SetSprite passes -1) leaves the sprite without a texture.
  if (image > 0 && !TakeImage(*s, image)) {
    RaiseError(error::ImageOutOfRange);
    return nullptr;
  }
  if (st.firstSprite) {
    st.firstSprite = false;
    st.backdropMode = 2;
  }
  UpdateTexCoords(*s);
  UpdateColours(*s);
  UpdatePositions(*s);
  SpriteRecord* made = s.get();
  st.sprites.Replace(id, std::move(s));
  return made;
}

}  // namespace sprite

using namespace sprite;

void Sprite(int id, int x, int y, int image) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return;
  }
  if (!ValidNumber(image)) {
    RaiseError(error::ImageOutOfRange);
    return;
  }
  SpriteRecord* s = State().sprites.Find(id);
  if (!s) {
    CreateSprite(id, static_cast<float>(x), static_cast<float>(y), image);
    return;
  }
  // Grid sprites keep their sheet: only a plain sprite's image changes here, and only plain
  // sprites redo their texture coordinates.
  if (s->mode == AnimationMode::Plain && image != s->image) {
    if (!TakeImage(*s, image)) {
      RaiseError(error::ImageOutOfRange);
      return;
    }
    s->image = image;
  }
  s->x = static_cast<float>(x);
  s->y = static_cast<float>(y);
  UpdatePositions(*s);
  if (s->mode == AnimationMode::Plain) UpdateTexCoords(*s);
}

void SetSprite(int id, int backdropMode, int transparency) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return;
  }
  if (static_cast<unsigned>(backdropMode) > 2) {
    RaiseError(error::BadBackdropMode);
    return;
  }
  if (static_cast<unsigned>(transparency) > 1) {
    RaiseError(error::BadTransparency);
    return;
  }
  SpriteRecord* s = State().sprites.Find(id);
  if (!s) s = CreateSprite(id, 0, 0, -1);
  State().backdropMode = backdropMode;
  // Set after any creation above, so the mode chosen here replaces the 2 that a first CreateSprite
  // sets.
  State().firstSprite = false;
  s->transparent = transparency == 1;
}

void PasteSprite(int id, int x, int y) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  // Position and visibility are saved, the sprite is drawn once at (x, y) through RenderBatch, and
  // then both are restored.
  const float storedX = s->x, storedY = s->y;
  const bool visible = s->visible;
  s->x = static_cast<float>(x);
  s->y = static_cast<float>(y);
  s->visible = true;
  UpdatePositions(*s);
  SpriteRecord* const batch[] = {s};
  RenderBatch(batch);
  s->x = storedX;
  s->y = storedY;
  s->visible = visible;
  UpdatePositions(*s);
}

void CloneSprite(int id, int newId) {
  const SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (!ValidNumber(newId)) {
    RaiseError(error::NumberOutOfRange);
    return;
  }
  if (State().sprites.Contains(newId)) {
    RaiseError(error::SpriteExists);
    return;
  }
  // The new record is copy-constructed from the source.
  State().sprites.Add(newId, std::make_unique<SpriteRecord>(*s));
}

void DeleteSprite(int id) {
  if (!FindForCommand(id)) return;
  State().sprites.Remove(id);
  if (State().sprites.Empty()) State().backdropMode = 0;
}

}  // namespace vanta
