// The sprite module: numbered 2D sprites showing images (or frames cut from them), drawn every
// frame in priority order by one batch renderer that also pastes images at once. This file holds
// the module's state and entries; a device refresh loses every sprite.
#include "engine/sprite/module.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/display/services.h"
#include "engine/image/services.h"
#include "engine/sprite/sprite_state.h"

namespace vanta::sprite {

namespace {

SpriteState state;

constexpr float Radians = 0.017453292f;

void Construct() {
  state.device = display::GetDevice();
  for (int degree = 0; degree < 360; ++degree) {
    state.sine[degree] = std::sin(static_cast<float>(degree) * Radians);
    state.cosine[degree] = std::cos(static_cast<float>(degree) * Radians);
  }
}

void Destruct() {
  state.sprites.Clear();
  ReleaseBackdrop();
  state.backdropMode = 0;
  state.firstSprite = true;
  state.device = nullptr;
}

void PassCoreData(CoreData* data) {
  state.core = data;
  data->Camera.backdropColour = 0xFF000080u;
}

void Refresh(int mode) {
  if (mode == 0) {
    Destruct();
  } else {
    Construct();
    PassCoreData(state.core);
  }
}

// Every sprite takes its image's texture and size again.
void ImageTexturesChanged() {
  for (auto& entry : state.sprites) {
    SpriteRecord& s = *entry.record;
    if (s.image > 0 && TakeImage(s, s.image)) {
      UpdatePositions(s);
      UpdateTexCoords(s);
    }
  }
}

void PasteImage(int image, int x, int y, float uScale, float vScale, int transparency) {
  SpriteRecord s;
  if (!TakeImage(s, image)) return;
  s.uScale = uScale;
  s.vScale = vScale;
  s.x = static_cast<float>(x);
  s.y = static_cast<float>(y);
  s.transparent = transparency == 1;
  UpdatePositions(s);
  UpdateTexCoords(s);
  SpriteRecord* const batch[] = {&s};
  RenderBatch(batch);
}

}  // namespace

SpriteState& State() { return state; }

SpriteRecord* FindForCommand(int id) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return nullptr;
  }
  SpriteRecord* s = state.sprites.Find(id);
  if (!s) RaiseError(error::SpriteMissing);
  return s;
}

void Wire(core::ModuleTable& table) {
  core::ModuleEntries& e = table[ModuleId::Sprites];
  e.Constructor2 = [](core::Handle, core::Handle) { Construct(); };
  e.Destructor = Destruct;
  e.SetErrorHandler = core::SetErrorPointer;
  e.PassCoreData = PassCoreData;
  e.RefreshD3D = Refresh;
  table.frame.SpritePrepare = CaptureBackdrop;
  table.frame.DrawSprites = DrawAllSprites;
  table.frame.SpriteAfterBegin = RestoreBackdrop;
  image::ConnectSprites({PasteImage, ImageTexturesChanged});
}

}  // namespace vanta::sprite
