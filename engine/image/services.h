// What the image module offers the rest of the engine: the textures of numbered images and their
// sizes, loading under automatic numbers, empty and render-target images, and the links through
// which the sprite renderer draws pasted images and the 3D side hears of released textures.
//
// Textures handed out are borrowed: a module that keeps one past the current command takes its
// own reference (AddRef) and releases it when done.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu.h"

namespace vanta::image {

gpu::BaseTexture* GetImageTexture(int id);  // the texture, or null when the image is missing
int ImageWidth(int id);                     // picture width, or -1 when missing
int ImageHeight(int id);                    // picture height, or -1 when missing
float ImageUScale(int id);                  // texture extent of the picture, 1.0 when missing
float ImageVScale(int id);
int ImageExist(int id);                     // 1 or 0, for any number
const char* ImageFileName(int id);          // the name it was loaded from; null when missing

// An image loaded under a number of its own (-1, -2, ...), or the number an image of that name
// already has; 0 when loading failed.
int LoadImageAutoId(const char* fileName, int textureMode = 0);
// Loads into `id` (which must be valid) without raising 506: 1 on success, 0 on failure.
int LoadImageService(const char* fileName, int id, int textureMode);
// A width x height image with one level, replacing any image numbered `id`; usage RenderTarget
// makes a render-target image. format Unknown takes the module's image format. Null on failure.
gpu::Texture* CreateImage(int id, int width, int height, std::uint32_t usage = 0,
                          gpu::Format format = gpu::format::Unknown);
// Remakes the image as a width x height texture with the picture stretched over it.
void ResizeImageToPowerOfTwo(int id, int width, int height);
void SetImageLink(int id, void* object, std::int32_t value);
void GetImageLink(int id, void*& object, std::int32_t& value);

// The sprite renderer's entries the image module calls.
struct SpriteLink {
  // Draws image `id` at once at (x, y) showing u/v scale of its texture.
  void (*pasteImage)(int id, int x, int y, float uScale, float vScale, int transparency) = nullptr;
  void (*texturesChanged)() = nullptr;  // an image was created, loaded or resized
};
void ConnectSprites(const SpriteLink& link);  // the sprite module's Wire calls this

// Called with an image's texture just before the image lets it go (deleted or replaced).
using TextureReleasedHook = void (*)(gpu::BaseTexture* texture);
void SetTextureReleasedHook(TextureReleasedHook hook);

}  // namespace vanta::image
