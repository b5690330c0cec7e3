// Finding the storage behind a texture, and the bindings the renderer and the device read.
#include "platform/gpu/sampled_texture.h"

namespace vanta::gpu {

SampledTexture* SampledOf(BaseTexture* texture) {
  auto* owner = dynamic_cast<TextureStorageOwner*>(texture);
  return owner ? &owner->Storage() : nullptr;
}

GlTextureBinding BindingOf(BaseTexture* texture) {
  const SampledTexture* sampled = SampledOf(texture);
  return sampled ? sampled->Binding() : GlTextureBinding{};
}

GlTextureBinding BindingFor(GLenum target, GLuint name, const GlPixelFormat& gl) {
  GlTextureBinding binding;
  binding.target = target;
  binding.name = name;
  binding.hasAlpha = gl.hasAlpha;
  binding.isLuminance = gl.isLuminance;
  binding.isAlphaOnly = gl.isAlphaOnly;
  return binding;
}

}  // namespace vanta::gpu
