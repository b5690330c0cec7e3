// A counted reference to an image's texture, for modules that keep one beyond the current
// command (sprites, 3D meshes): the texture stays alive when its image is deleted or reloaded,
// and is released when the holder lets it go.
#pragma once

#include <utility>

#include "platform/gpu/gpu.h"

namespace vanta::image {

class TextureRef {
 public:
  TextureRef() = default;
  explicit TextureRef(gpu::BaseTexture* texture) : texture_(texture) {
    if (texture_) texture_->AddRef();
  }
  TextureRef(const TextureRef& other) : TextureRef(other.texture_) {}
  TextureRef& operator=(TextureRef other) {
    std::swap(texture_, other.texture_);
    return *this;
  }
  ~TextureRef() {
    if (texture_) texture_->Release();
  }
  gpu::BaseTexture* get() const { return texture_; }

 private:
  gpu::BaseTexture* texture_ = nullptr;
};

}  // namespace vanta::image
