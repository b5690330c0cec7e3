// Mip chains of 2D and cube textures: creation checks, level surfaces, mip generation, and what
// the renderer needs to sample them.
#include "platform/gpu/texture_levels.h"

#include <algorithm>
#include <bit>

#include "platform/gpu/gl_facts.h"

namespace vanta::gpu {

Result TextureLevels::Create(const std::shared_ptr<GlContext>& context, GLenum bindTarget,
                             std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                             std::uint32_t usage, Format format, Pool pool,
                             std::unique_ptr<TextureLevels>& storage) {
  storage.reset();
  const GlFacts* facts = ReadGlFacts();
  const GlPixelFormat* gl = GlFormatOf(format);
  if (!gl || !facts) return Result::NotAvailable;
  const auto limit = static_cast<std::uint32_t>(facts->maxTextureSize);
  if (width == 0 || height == 0 || width > limit || height > limit) return Result::InvalidCall;
  const std::uint32_t fullChain =
      static_cast<std::uint32_t>(std::bit_width(std::max(width, height)));
  if (levels > fullChain) return Result::InvalidCall;
  const bool inGl = pool == Pool::Default || pool == Pool::Managed;
  const bool renderable = facts->renderable.contains(format);
  if ((usage & usage::RenderTarget) && (pool != Pool::Default || !renderable))
    return Result::NotAvailable;
  if (usage & usage::DepthStencil) return Result::NotAvailable;
  const bool asksForAutoMips = (usage & usage::AutoGenMipMap) != 0;
  if (asksForAutoMips && levels > 1) return Result::InvalidCall;
  // GL generates mips only for formats it can render; others get their single level.
  const bool autoGenerate = asksForAutoMips && inGl && renderable;

  auto made = std::unique_ptr<TextureLevels>(new TextureLevels());
  made->context_ = context;
  made->bindTarget_ = bindTarget;
  made->gl_ = gl;
  made->faces_ = bindTarget == GL_TEXTURE_CUBE_MAP ? 6 : 1;
  made->autoGenerate_ = autoGenerate;
  if (autoGenerate)
    made->glLevels_ = fullChain;
  else if (asksForAutoMips)
    made->glLevels_ = 1;
  else
    made->glLevels_ = levels == 0 ? fullChain : levels;
  made->visibleLevels_ = asksForAutoMips ? 1 : made->glLevels_;
  const bool compressedInGl = IsCompressedFormat(format) && GlDecompressesDxt();
  if (inGl) {
    if (!context->MakeCurrent()) return Result::InvalidCall;
    made->texture_ = CreateGlTexture(context, bindTarget, format, width, height, made->glLevels_,
                                     compressedInGl);
    if (glGetError() == GL_OUT_OF_MEMORY) return Result::OutOfVideoMemory;
  }
  for (std::uint32_t face = 0; face < made->faces_; ++face) {
    for (std::uint32_t level = 0; level < made->glLevels_; ++level) {
      GlImage image;
      image.texture = made->texture_.Get();
      image.bindTarget = bindTarget;
      image.imageTarget = made->faces_ == 6 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : bindTarget;
      image.level = static_cast<GLint>(level);
      const SurfaceDesc desc{format, usage, pool, std::max(width >> level, 1u),
                             std::max(height >> level, 1u)};
      made->stores_.push_back(
          std::make_unique<SurfaceStore>(context, desc, image, true, compressedInGl));
    }
  }
  made->surfaces_.assign(made->stores_.size(), nullptr);
  made->generatedVersion_ = made->TopLevelVersion();
  storage = std::move(made);
  return Result::Ok;
}

SurfaceStore* TextureLevels::Store(std::uint32_t face, std::uint32_t level) {
  if (face >= faces_ || level >= visibleLevels_) return nullptr;
  return stores_[face * glLevels_ + level].get();
}

Result TextureLevels::Lock(std::uint32_t face, std::uint32_t level, LockedRect& locked,
                           const Rect* rect, std::uint32_t flags) {
  SurfaceStore* store = Store(face, level);
  return store ? store->Lock(locked, rect, flags) : Result::InvalidCall;
}

Result TextureLevels::Unlock(std::uint32_t face, std::uint32_t level) {
  SurfaceStore* store = Store(face, level);
  return store ? store->Unlock() : Result::InvalidCall;
}

SurfaceDesc TextureLevels::LevelDesc(std::uint32_t level) const {
  return level < visibleLevels_ ? stores_[level]->Desc() : SurfaceDesc{};
}

Result TextureLevels::GetSurface(Device* device, Resource& container, std::uint32_t face,
                                 std::uint32_t level, Surface*& surface) {
  surface = nullptr;
  SurfaceStore* store = Store(face, level);
  if (!store) return Result::InvalidCall;
  const std::size_t index = face * glLevels_ + level;
  if (GlSurface* existing = surfaces_[index]) {
    existing->AddRef();
    surface = existing;
    return Result::Ok;
  }
  surfaces_[index] =
      new GlSurface(device, *store, container, [this, index] { surfaces_[index] = nullptr; });
  surface = surfaces_[index];
  return Result::Ok;
}

std::uint64_t TextureLevels::TopLevelVersion() const {
  std::uint64_t version = 0;
  for (std::uint32_t face = 0; face < faces_; ++face)
    version += stores_[face * glLevels_]->Version();
  return version;
}

void TextureLevels::GenerateMipSubLevels() {
  if (!autoGenerate_ || !context_->MakeCurrent()) return;
  for (std::uint32_t face = 0; face < faces_; ++face) stores_[face * glLevels_]->SyncToGl();
  {
    ScopedTextureBinding binding(bindTarget_, texture_.Get());
    glGenerateMipmap(bindTarget_);
  }
  for (std::uint32_t face = 0; face < faces_; ++face)
    for (std::uint32_t level = 1; level < glLevels_; ++level)
      stores_[face * glLevels_ + level]->NoteGlWrite();
  generatedVersion_ = TopLevelVersion();
}

GlTextureBinding TextureLevels::Binding() const {
  return BindingFor(bindTarget_, texture_.Get(), *gl_);
}

bool TextureLevels::PrepareForSampling() {
  if (texture_.Get() == 0) return false;
  bool sent = false;
  for (const auto& store : stores_) sent |= store->SyncToGl();
  if (autoGenerate_ && TopLevelVersion() != generatedVersion_) {
    GenerateMipSubLevels();
    sent = true;
  }
  return sent;
}

}  // namespace vanta::gpu
