// The image module's records and state: numbered textures ("images") other modules draw with,
// the colour key and texture format loads use, and the links to the sprite renderer.
//
// Every image holds one reference to its texture. Users elsewhere that keep a texture beyond the
// current command take their own reference (AddRef), so deleting or reloading an image never
// leaves them with a dead texture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/image/services.h"
#include "engine/shared/id_list.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::image {

struct ImageRecord {
  gpu::BaseTexture* texture = nullptr;  // a gpu::Texture, or a gpu::CubeTexture when `cube`
  bool cube = false;
  void* linkObject = nullptr;  // free slots for other modules (SetImageLink)
  std::int32_t linkValue = 0;
  std::int32_t width = 0, height = 0;  // the picture's size in pixels
  std::int32_t depth = 0;              // bits per pixel of the top level
  bool locked = false;
  float uScale = 1.0f, vScale = 1.0f;  // picture size over top-level size, at most 1
  // The last lock of the top level.
  std::int32_t lockPitch = 0;
  void* lockBits = nullptr;
  gpu::SurfaceDesc lockDesc;
  std::string name;  // loaded images: the name the program gave

  // The 2D texture, or null for cube images.
  gpu::Texture* Texture2D() const { return cube ? nullptr : static_cast<gpu::Texture*>(texture); }
};

struct ImageState {
  gpu::Device* device = nullptr;
  gpu::Object* direct3D = nullptr;
  CoreData* core = nullptr;
  shared::IdList<ImageRecord> images;
  gpu::Format imageFormat = gpu::format::A8R8G8B8;
  Colour colourKey = 0xFF000000u;
  int memoryMode = 0;
  SpriteLink sprites;
  TextureReleasedHook textureReleased = nullptr;
};

ImageState& State();

// Runtime error numbers of the module.
namespace error {
inline constexpr int SaveFailed = 500, NumberOutOfRange = 501, ImageMissing = 502,
                     BadRectangle = 504, LoadFailed = 506, Reserved = 116;
}

// 1-22000000: the numbers programs use.
inline bool ValidNumber(int id) { return static_cast<std::uint32_t>(id) - 1u <= 21999999u; }

// The record numbered `id`, raising 501 / 502 when the number is out of range / missing.
ImageRecord* FindForCommand(int id);

// Picture size over texture size, at most 1.
float ScaleOf(std::int32_t picture, std::uint32_t texture);

// Description of the top level (cube images: of each face's top level).
gpu::SurfaceDesc TopLevelDesc(const ImageRecord& record);

// Unlinks and frees image `id`, releasing its texture (after telling the texture hook).
void RemoveImage(int id);

// Loads a picture file into image `id` without raising 506 (loading.cpp); automatic numbers
// (`autoNumber`) skip the number check.
bool LoadInto(const char* fileName, int id, int mode, int divide, bool autoNumber);

// The smallest power of two from 1 to 4096 at least `value`; larger values stay as they are.
int NextPowerOfTwo(int value);

// Tells the sprite renderer that image textures changed.
void NotifySprites();

}  // namespace vanta::image
