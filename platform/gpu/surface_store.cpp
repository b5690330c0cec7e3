// Locking, dirty rows, uploads and readbacks of one surface's pixels, and the creation of the GL
// textures that hold them.
#include "platform/gpu/surface_store.h"

#include <algorithm>
#include <utility>

#include "platform/gpu/dxt.h"
#include "platform/gpu/gl_facts.h"

namespace vanta::gpu {
namespace {

int Extent(std::uint32_t size, std::uint32_t level) {
  return static_cast<int>(std::max<std::uint32_t>(size >> level, 1));
}

}  // namespace

Rect WholeSurface(const SurfaceDesc& desc) {
  return {0, 0, static_cast<std::int32_t>(desc.width), static_cast<std::int32_t>(desc.height)};
}

bool FitsSurface(const SurfaceDesc& desc, const Rect& r) {
  const auto width = static_cast<std::int32_t>(desc.width);
  const auto height = static_cast<std::int32_t>(desc.height);
  if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > width ||
      r.bottom > height)
    return false;
  return !IsCompressedFormat(desc.format) ||
         (r.left % 4 == 0 && r.top % 4 == 0 && (r.right % 4 == 0 || r.right == width) &&
          (r.bottom % 4 == 0 || r.bottom == height));
}

SurfaceStore::SurfaceStore(std::shared_ptr<GlContext> context, const SurfaceDesc& desc,
                           const GlImage& image, bool lockable, bool compressedInGl)
    : context_(std::move(context)),
      desc_(desc),
      image_(image),
      gl_(GlFormatOf(desc.format)),
      lockable_(lockable),
      compressedInGl_(compressedInGl),
      pitch_(RowBytes(desc.format, static_cast<int>(desc.width))) {
  // A new GL image holds whatever GL put there; a compressed one was filled with zeros.
  if (image.texture != 0 && !IsCompressedFormat(desc.format)) staleBottom_ = Rows();
  if (image_.texture == 0 && image_.renderbuffer == 0) AllocateCpuCopy();
}

bool SurfaceStore::HasStencil() const {
  GLenum internal = 0;
  bool stencil = false;
  return GlDepthFormatOf(desc_.format, internal, stencil) && stencil;
}

int SurfaceStore::Rows() const {
  const int height = static_cast<int>(desc_.height);
  return IsCompressedFormat(desc_.format) ? (height + 3) / 4 : height;
}

void SurfaceStore::AllocateCpuCopy() {
  if (memory_.empty()) memory_.assign(pitch_ * static_cast<std::size_t>(Rows()), 0);
}

void SurfaceStore::FlushDevice() const {
  if (Device* device = context_ ? context_->OwnerDevice() : nullptr) device->Flush();
}

Result SurfaceStore::Lock(LockedRect& locked, const Rect* rect, std::uint32_t flags) {
  if (locked_ || !lockable_ || IsDepthStencil()) return Result::InvalidCall;
  const Rect area = rect ? *rect : WholeSurface(desc_);
  if (!FitsSurface(desc_, area)) return Result::InvalidCall;

  // Draws merged so far sample or write the old pixels: send them to GL before anything changes.
  FlushDevice();
  AllocateCpuCopy();
  // Rows written since the last upload join these in one dirty range, so they must be current too.
  if (!(flags & lock::Discard)) {
    const bool dirty = dirtyTop_ != dirtyBottom_;
    ReadBack(dirty ? std::min(area.top, dirtyTop_) : area.top,
             dirty ? std::max(area.bottom, dirtyBottom_) : area.bottom);
  }

  locked.pitch = static_cast<std::int32_t>(pitch_);
  locked.bits = memory_.data() + TexelOffset(desc_.format, static_cast<std::uint32_t>(area.left),
                                             static_cast<std::uint32_t>(area.top), pitch_);
  locked_ = true;
  lockedRect_ = area;
  lockFlags_ = flags;
  return Result::Ok;
}

Result SurfaceStore::Unlock() {
  if (!locked_) return Result::InvalidCall;
  locked_ = false;
  if (!(lockFlags_ & lock::ReadOnly)) NoteCpuWrite(lockedRect_.top, lockedRect_.bottom);
  return Result::Ok;
}

std::uint8_t* SurfaceStore::CpuPixels() {
  FlushDevice();
  AllocateCpuCopy();
  ReadBack(0, Rows());
  return memory_.data();
}

void SurfaceStore::NoteCpuWrite(int top, int bottom) {
  ++version_;
  if (!HasColourImage()) return;
  if (dirtyTop_ == dirtyBottom_) {
    dirtyTop_ = top;
    dirtyBottom_ = bottom;
  } else {
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
  }
}

void SurfaceStore::NoteGlWrite() {
  ++version_;
  staleTop_ = 0;
  staleBottom_ = Rows();
}

bool SurfaceStore::SyncToGl() {
  if (dirtyTop_ == dirtyBottom_ || !context_->MakeCurrent()) return false;
  Upload(dirtyTop_, dirtyBottom_);
  dirtyTop_ = dirtyBottom_ = 0;
  return true;
}

void SurfaceStore::Upload(int top, int bottom) {
  const int width = static_cast<int>(desc_.width), height = static_cast<int>(desc_.height);
  ScopedTextureBinding binding(image_.bindTarget, image_.texture);
  ScopedPackedRows packed;
  if (IsCompressedFormat(desc_.format)) {
    // Whole block rows: GL takes compressed rows four pixel rows at a time.
    const int firstBlockRow = top / 4, endBlockRow = (bottom + 3) / 4;
    const int y = firstBlockRow * 4, rows = std::min(endBlockRow * 4, height) - y;
    const std::uint8_t* blocks = memory_.data() + static_cast<std::size_t>(firstBlockRow) * pitch_;
    if (compressedInGl_) {
      glCompressedTexSubImage2D(
          image_.imageTarget, image_.level, 0, y, width, rows, gl_->compressedFormat,
          static_cast<GLsizei>(pitch_ * static_cast<std::size_t>(endBlockRow - firstBlockRow)),
          blocks);
    } else {
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                       static_cast<std::size_t>(rows) * 4);
      DecodeDxt(desc_.format, blocks, pitch_, width, rows, pixels.data());
      glTexSubImage2D(image_.imageTarget, image_.level, 0, y, width, rows, gl_->format, gl_->type,
                      pixels.data());
    }
    return;
  }
  const std::uint8_t* rows = memory_.data() + static_cast<std::size_t>(top) * pitch_;
  std::vector<std::uint8_t> converted;
  if (gl_->conversion != PixelConversion::None) {
    const std::size_t glPitch =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(gl_->clientBytesPerPixel);
    converted.resize(glPitch * static_cast<std::size_t>(bottom - top));
    for (int y = top; y < bottom; ++y)
      ConvertRowToGl(gl_->conversion, memory_.data() + static_cast<std::size_t>(y) * pitch_,
                     converted.data() + static_cast<std::size_t>(y - top) * glPitch, width);
    rows = converted.data();
  }
  glTexSubImage2D(image_.imageTarget, image_.level, 0, top, width, bottom - top, gl_->format,
                  gl_->type, rows);
}

void SurfaceStore::ReadBack(int top, int bottom) {
  top = std::max(top, staleTop_);
  bottom = std::min(bottom, staleBottom_);
  if (top >= bottom) return;
  // Without sub-image reads GL hands back the whole level, so every stale row is kept at once.
  const bool subImageReads = ReadGlFacts()->subImageReads;
  if (!subImageReads) {
    top = staleTop_;
    bottom = staleBottom_;
  }
  // What stays stale must stay one range: read on to whichever end of it is nearer.
  if (top - staleTop_ <= staleBottom_ - bottom) {
    top = staleTop_;
    staleTop_ = bottom;
  } else {
    bottom = staleBottom_;
    staleBottom_ = top;
  }
  if (staleTop_ >= staleBottom_) staleTop_ = staleBottom_ = 0;
  if (!HasColourImage() || IsCompressedFormat(desc_.format) || !context_->MakeCurrent()) return;
  SyncToGl();
  ReadRows(top, bottom, subImageReads);
}

void SurfaceStore::ReadRows(int top, int bottom, bool subImageReads) {
  const int width = static_cast<int>(desc_.width), rows = bottom - top;
  const bool converted = gl_->conversion != PixelConversion::None;
  const std::size_t clientPitch =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(gl_->clientBytesPerPixel);
  const std::size_t glPitch = converted ? clientPitch : pitch_;
  std::vector<std::uint8_t> pixels(converted ? glPitch * static_cast<std::size_t>(rows) : 0);
  std::uint8_t* target =
      converted ? pixels.data() : memory_.data() + static_cast<std::size_t>(top) * pitch_;
  ScopedPackedRows packed;
  if (subImageReads) {
    const GLint face = image_.bindTarget == GL_TEXTURE_CUBE_MAP
                           ? static_cast<GLint>(image_.imageTarget - GL_TEXTURE_CUBE_MAP_POSITIVE_X)
                           : 0;
    glGetTextureSubImage(image_.texture, image_.level, 0, top, face, width, rows, 1, gl_->format,
                         gl_->type, static_cast<GLsizei>(glPitch * static_cast<std::size_t>(rows)),
                         target);
  } else {
    const int height = static_cast<int>(desc_.height);
    std::vector<std::uint8_t> level(glPitch * static_cast<std::size_t>(height));
    ScopedTextureBinding binding(image_.bindTarget, image_.texture);
    glGetTexImage(image_.imageTarget, image_.level, gl_->format, gl_->type, level.data());
    const auto first = static_cast<std::ptrdiff_t>(glPitch * static_cast<std::size_t>(top));
    std::copy_n(level.begin() + first, glPitch * static_cast<std::size_t>(rows), target);
  }
  if (!converted) return;
  for (int y = 0; y < rows; ++y)
    ConvertRowFromGl(gl_->conversion, pixels.data() + static_cast<std::size_t>(y) * glPitch,
                     memory_.data() + static_cast<std::size_t>(top + y) * pitch_, width);
}

GlName CreateGlTexture(const std::shared_ptr<GlContext>& context, GLenum bindTarget, Format format,
                       std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                       bool compressedInGl) {
  GlName texture(context, GlName::Kind::Texture);
  const GlPixelFormat* gl = GlFormatOf(format);
  ScopedTextureBinding binding(bindTarget, texture.Get());
  ScopedPackedRows packed;
  const int faces = bindTarget == GL_TEXTURE_CUBE_MAP ? 6 : 1;
  for (std::uint32_t level = 0; level < levels; ++level) {
    const int w = Extent(width, level), h = Extent(height, level);
    // Compressed images start as zero blocks, matching their CPU copy (they are never read back).
    const std::vector<std::uint8_t> zeros(
        compressedInGl ? RowBytes(format, w) * static_cast<std::size_t>((h + 3) / 4) : 0);
    for (int face = 0; face < faces; ++face) {
      const GLenum target =
          faces == 6 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face) : bindTarget;
      if (compressedInGl)
        glCompressedTexImage2D(target, static_cast<GLint>(level), gl->compressedFormat, w, h, 0,
                               static_cast<GLsizei>(zeros.size()), zeros.data());
      else
        glTexImage2D(target, static_cast<GLint>(level), static_cast<GLint>(gl->internalFormat), w,
                     h, 0, gl->format, gl->type, nullptr);
    }
  }
  glTexParameteri(bindTarget, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(bindTarget, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
  glTexParameteriv(bindTarget, GL_TEXTURE_SWIZZLE_RGBA, gl->swizzle.data());
  return texture;
}

}  // namespace vanta::gpu
