// Copies between surfaces: StretchRect (GL, through the copy program), UpdateSurface and
// GetRenderTargetData (CPU copies of the surfaces' memory, which the stores then keep coherent).
#include <algorithm>
#include <cstring>

#include "platform/gpu/device.h"
#include "platform/gpu/gl_facts.h"

namespace vanta::gpu {

Result GlDevice::StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                             const Rect* destinationRect, TextureFilter filter) {
  if (!source || !destination || !context_->MakeCurrent()) return Result::InvalidCall;
  SurfaceStore& from = StoreOf(source);
  SurfaceStore& to = StoreOf(destination);
  const Rect s = sourceRect ? *sourceRect : WholeSurface(from.Desc());
  const Rect d = destinationRect ? *destinationRect : WholeSurface(to.Desc());
  const GlFacts& facts = *ReadGlFacts();
  if (!from.HasColourImage() || !to.HasColourImage() || !FitsSurface(from.Desc(), s) ||
      !FitsSurface(to.Desc(), d) || !facts.renderable.contains(to.Desc().format))
    return Result::InvalidCall;

  Flush();
  from.SyncToGl();
  to.SyncToGl();
  CopySource copySource = CopySourceOf(from, s);
  // The copy program samples 2D textures. A cube face, or the destination's own image, is first
  // copied into a temporary 2D texture with the same storage and swizzle.
  GlName temporary;
  const GlImage& image = from.Image();
  const bool sameImage = image.texture == to.Image().texture &&
                         image.imageTarget == to.Image().imageTarget &&
                         image.level == to.Image().level;
  if (image.bindTarget != GL_TEXTURE_2D || sameImage) {
    if (!facts.renderable.contains(from.Desc().format)) return Result::InvalidCall;
    const GlPixelFormat& gl = *GlFormatOf(from.Desc().format);
    const int width = s.right - s.left, height = s.bottom - s.top;
    temporary = GlName(context_, GlName::Kind::Texture);
    targetBound_ = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_.Get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, image.imageTarget,
                           image.texture, image.level);
    ScopedTextureBinding binding(GL_TEXTURE_2D, temporary.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internalFormat), width, height, 0,
                 gl.format, gl.type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, gl.swizzle.data());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, s.left, s.top, width, height);
    copySource.texture = temporary.Get();
    copySource.level = 0;
    copySource.width = width;
    copySource.height = height;
    copySource.rect = {0, 0, width, height};
  }
  BindScratchTarget(to);
  copyProgram_->Draw(
      copySource, {static_cast<int>(to.Desc().width), static_cast<int>(to.Desc().height), d, false},
      filter == TextureFilter::Linear, 0);
  to.NoteGlWrite();
  AfterOwnGlWork();
  return Result::Ok;
}

Result GlDevice::UpdateSurface(Surface* source, const Rect* sourceRect, Surface* destination,
                               const std::int32_t* destinationPoint) {
  if (!source || !destination) return Result::InvalidCall;
  SurfaceStore& from = StoreOf(source);
  SurfaceStore& to = StoreOf(destination);
  const SurfaceDesc fromDesc = from.Desc(), toDesc = to.Desc();
  const Rect s = sourceRect ? *sourceRect : WholeSurface(fromDesc);
  const std::int32_t x = destinationPoint ? destinationPoint[0] : 0;
  const std::int32_t y = destinationPoint ? destinationPoint[1] : 0;
  const Rect d{x, y, x + s.right - s.left, y + s.bottom - s.top};
  if (fromDesc.pool != Pool::SystemMem || toDesc.pool != Pool::Default ||
      fromDesc.format != toDesc.format || from.IsLocked() || to.IsLocked() ||
      !FitsSurface(fromDesc, s) || !FitsSurface(toDesc, d))
    return Result::InvalidCall;

  // Rows in memory: pixel rows, or block rows of four pixel rows.
  const bool compressed = IsCompressedFormat(fromDesc.format);
  const int unit = compressed ? 4 : 1;
  const std::size_t bytesPerUnit =
      compressed ? static_cast<std::size_t>(DxtBlockBytes(fromDesc.format))
                 : static_cast<std::size_t>(FormatBytesPerPixel(fromDesc.format));
  const std::size_t rowBytes = RowBytes(fromDesc.format, s.right - s.left);
  const std::uint8_t* in = from.CpuPixels();
  std::uint8_t* out = to.CpuPixels();
  for (int row = 0; row < (s.bottom - s.top + unit - 1) / unit; ++row)
    std::memcpy(out + static_cast<std::size_t>(d.top / unit + row) * to.Pitch() +
                    static_cast<std::size_t>(d.left / unit) * bytesPerUnit,
                in + static_cast<std::size_t>(s.top / unit + row) * from.Pitch() +
                    static_cast<std::size_t>(s.left / unit) * bytesPerUnit,
                rowBytes);
  to.NoteCpuWrite(d.top, d.bottom);
  return Result::Ok;
}

Result GlDevice::GetRenderTargetData(Surface* renderTarget, Surface* destination) {
  if (!renderTarget || !destination) return Result::InvalidCall;
  SurfaceStore& from = StoreOf(renderTarget);
  SurfaceStore& to = StoreOf(destination);
  const SurfaceDesc fromDesc = from.Desc(), toDesc = to.Desc();
  if (!(fromDesc.usage & usage::RenderTarget) || toDesc.pool != Pool::SystemMem ||
      fromDesc.format != toDesc.format || fromDesc.width != toDesc.width ||
      fromDesc.height != toDesc.height || to.IsLocked())
    return Result::InvalidCall;
  std::memcpy(to.CpuPixels(), from.CpuPixels(), from.Pitch() * fromDesc.height);
  to.NoteCpuWrite(0, static_cast<int>(toDesc.height));
  return Result::Ok;
}

}  // namespace vanta::gpu
