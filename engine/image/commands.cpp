// The image commands programs call to load, paste, delete, test and measure images.
#include "engine/image/image_state.h"
#include "vanta/image.h"

namespace vanta {

void LoadImage(const char* fileName, int id, int textureMode, int divide) {
  if (!image::LoadInto(fileName, id, textureMode, divide, false))
    RaiseError(image::error::LoadFailed);
}
void LoadImage(const char* fileName, int id, int textureMode) {
  LoadImage(fileName, id, textureMode, 0);
}
void LoadImage(const char* fileName, int id) { LoadImage(fileName, id, 0, 0); }

void PasteImage(int id, int x, int y, int transparency) {
  const image::ImageRecord* record = image::FindForCommand(id);
  const image::SpriteLink& sprites = image::State().sprites;
  if (record && sprites.pasteImage)
    sprites.pasteImage(id, x, y, record->uScale, record->vScale, transparency);
}
void PasteImage(int id, int x, int y) { PasteImage(id, x, y, 0); }

void DeleteImage(int id) {
  if (image::FindForCommand(id)) image::RemoveImage(id);
}

int ImageExist(int id) {
  if (!image::ValidNumber(id)) {
    RaiseError(image::error::NumberOutOfRange);
    return 0;
  }
  return image::ImageExist(id);
}

int ImageWidth(int id) {
  if (!image::ValidNumber(id)) {
    RaiseError(image::error::NumberOutOfRange);
    return -1;
  }
  return image::ImageWidth(id);
}

int ImageHeight(int id) {
  if (!image::ValidNumber(id)) {
    RaiseError(image::error::NumberOutOfRange);
    return -1;
  }
  return image::ImageHeight(id);
}

}  // namespace vanta
