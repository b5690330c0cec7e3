// Image records: lookups for commands and services, the sizes and scales other modules read,
// links, and the removal every delete and replace goes through.
#include <algorithm>

#include "engine/image/image_state.h"

namespace vanta::image {

// For commands, an out-of-range number raises 501 and a missing image raises 502; both cases then
// return null.
ImageRecord* FindForCommand(int id) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return nullptr;
  }
  ImageRecord* record = State().images.Find(id);
  if (!record) RaiseError(error::ImageMissing);
  return record;
}

// For example, ScaleOf(100, 128) = 0.78125, the share of the texture the picture covers. A zero
// texture size gives 1 rather than dividing by zero, and a picture wider than the texture is
// clamped to 1.
float ScaleOf(std::int32_t picture, std::uint32_t texture) {
  if (texture == 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(picture) / static_cast<float>(texture));
}

// Cube images are asked through the cube interface. A record with no texture gives a default
// description.
gpu::SurfaceDesc TopLevelDesc(const ImageRecord& record) {
  if (!record.texture) return {};
  if (record.cube) return static_cast<gpu::CubeTexture*>(record.texture)->GetLevelDesc(0);
  return record.Texture2D()->GetLevelDesc(0);
}

// The record leaves the list before the hook runs, so the number no longer finds the image. A
// locked 2D image is unlocked before the hook sees the texture and before its release.
void RemoveImage(int id) {
  std::unique_ptr<ImageRecord> record = State().images.Remove(id);
  if (!record || !record->texture) return;
  if (record->locked && record->Texture2D()) record->Texture2D()->UnlockRect(0);
  if (State().textureReleased) State().textureReleased(record->texture);
  // This drops the image's own reference. The record itself is freed when the unique_ptr leaves
  // scope.
  record->texture->Release();
}

void NotifySprites() {
  if (State().sprites.texturesChanged) State().sprites.texturesChanged();
}

gpu::BaseTexture* GetImageTexture(int id) {
  const ImageRecord* record = State().images.Find(id);
  return record ? record->texture : nullptr;
}

int ImageWidth(int id) {
  const ImageRecord* record = State().images.Find(id);
  return record ? record->width : -1;
}

int ImageHeight(int id) {
  const ImageRecord* record = State().images.Find(id);
  return record ? record->height : -1;
}

float ImageUScale(int id) {
  const ImageRecord* record = State().images.Find(id);
  return record ? record->uScale : 1.0f;
}

float ImageVScale(int id) {
  const ImageRecord* record = State().images.Find(id);
  return record ? record->vScale : 1.0f;
}

int ImageExist(int id) { return State().images.Contains(id) ? 1 : 0; }

// Unlike the size getters, this raises 501 for numbers outside 1-22000000. As a result, images
// under automatic negative numbers get null here.
const char* ImageFileName(int id) {
  if (!ValidNumber(id)) {
    RaiseError(error::NumberOutOfRange);
    return nullptr;
  }
  const ImageRecord* record = State().images.Find(id);
  return record ? record->name.c_str() : nullptr;
}

// A missing image ignores the call. GetImageLink likewise leaves its outputs untouched.
void SetImageLink(int id, void* object, std::int32_t value) {
  if (ImageRecord* record = State().images.Find(id)) {
    record->linkObject = object;
    record->linkValue = value;
  }
}

void GetImageLink(int id, void*& object, std::int32_t& value) {
  if (const ImageRecord* record = State().images.Find(id)) {
    object = record->linkObject;
    value = record->linkValue;
  }
}

}  // namespace vanta::image
