// What the renderer needs of a texture the device made, whatever its kind: the GL texture to bind
// and a step that sends what the program wrote to GL before a draw samples it. TextureLevels
// (2D and cube textures) and VolumeLevels (volume textures) provide it; each texture class hands
// out its storage through TextureStorageOwner, which BindingOf and SampledOf look for.
#pragma once

#include <epoxy/gl.h>

#include "platform/gpu/formats.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/renderer.h"

namespace vanta::gpu {

class SampledTexture {
 public:
  virtual GlTextureBinding Binding() const = 0;
  // True when it sent something (and so bound the texture).
  virtual bool PrepareForSampling() = 0;

 protected:
  ~SampledTexture() = default;
};

class TextureStorageOwner {
 public:
  virtual SampledTexture& Storage() = 0;

 protected:
  ~TextureStorageOwner() = default;
};

// The storage of a texture the device made; null for any other.
SampledTexture* SampledOf(BaseTexture* texture);

// The binding of GL texture `name` on `target`, holding pixels of the GL form `gl`.
GlTextureBinding BindingFor(GLenum target, GLuint name, const GlPixelFormat& gl);

}  // namespace vanta::gpu
