// Commands that choose what a sprite shows and how: its image, colour and alpha, corner texture
// coordinates, priority, visibility, and the renderer's filtering.
#include "engine/sprite/sprite_state.h"
#include "vanta/sprite.h"

namespace vanta {

using namespace sprite;

// Setters check their arguments, store the field and refresh only the derived data it feeds. Image
// changes redo the corners and texture coordinates, and colour and alpha redo the vertex colours.
// Texture coordinates, priority, visibility and filtering are stored alone.
void SetSpriteImage(int id, int image) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  // TakeImage fails before changing anything when the image has no texture, so the sprite keeps
  // its old image.
  if (!ValidNumber(image) || !TakeImage(*s, image)) {
    RaiseError(error::ImageOutOfRange);
    return;
  }
  s->image = image;
  UpdatePositions(*s);
  UpdateTexCoords(*s);
}

void SetSpriteAlpha(int id, int alpha) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  // The unsigned cast turns negatives into huge values, so one test keeps the range 0 to 255.
  if (static_cast<unsigned>(alpha) > 255) {
    RaiseError(error::BadAlpha);
    return;
  }
  s->alpha = alpha;
  UpdateColours(*s);
}

void SetSpriteDiffuse(int id, int red, int green, int blue) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  if (static_cast<unsigned>(red) > 255 || static_cast<unsigned>(green) > 255 ||
      static_cast<unsigned>(blue) > 255) {
    RaiseError(error::BadColour);
    return;
  }
  s->red = red;
  s->green = green;
  s->blue = blue;
  UpdateColours(*s);
}

void SetSpriteTextureCoord(int id, int corner, float u, float v) {
  SpriteRecord* s = FindForCommand(id);
  if (!s) return;
  // Corners 0 to 3 are top-left, top-right, bottom-left and bottom-right; the next UpdateTexCoords
  // overwrites these values.
  if (static_cast<unsigned>(corner) > 3) {
    RaiseError(error::BadCorner);
    return;
  }
  s->vertices[corner].u = u;
  s->vertices[corner].v = v;
}

void SetSpritePriority(int id, int priority) {
  if (SpriteRecord* s = FindForCommand(id)) s->priority = priority;
}

void HideSprite(int id) {
  if (SpriteRecord* s = FindForCommand(id)) s->visible = false;
}

void ShowSprite(int id) {
  if (SpriteRecord* s = FindForCommand(id)) s->visible = true;
}

void HideAllSprites() {
  for (auto& entry : State().sprites) entry.record->visible = false;
}

void ShowAllSprites() {
  for (auto& entry : State().sprites) entry.record->visible = true;
}

void SetSpriteFilter(int on) { State().linearFilter = on != 0; }

}  // namespace vanta
