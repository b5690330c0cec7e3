// The pixels of one surface: its GL image (a texture level or cube face, a depth-stencil
// renderbuffer, or nothing for system memory) and the CPU copy in the format's exact layout.
//
// The two sides stay coherent lazily: GL writes mark the CPU copy's rows stale and a lock reads
// back the stale rows it covers; unlocks mark the rows written and the next GL use of the image
// uploads just those rows.
// A lock flushes the device's merged draws first, so draws made before it see the old pixels.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/formats.h"
#include "platform/gpu/gl_context.h"
#include "platform/gpu/gpu.h"

namespace vanta::gpu {

struct GlImage {
  GLuint texture = 0;                  // colour images
  GLenum bindTarget = GL_TEXTURE_2D;   // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
  GLenum imageTarget = GL_TEXTURE_2D;  // GL_TEXTURE_2D or one cube face
  GLint level = 0;
  GLuint renderbuffer = 0;  // depth-stencil images
};

class SurfaceStore {
 public:
  // `compressedInGl`: a DXT image GL stores compressed (otherwise it holds the decoded pixels).
  SurfaceStore(std::shared_ptr<GlContext> context, const SurfaceDesc& desc, const GlImage& image,
               bool lockable, bool compressedInGl);

  const SurfaceDesc& Desc() const { return desc_; }
  const GlImage& Image() const { return image_; }
  bool HasColourImage() const { return image_.texture != 0; }
  bool IsDepthStencil() const { return image_.renderbuffer != 0; }
  bool HasStencil() const;

  Result Lock(LockedRect& locked, const Rect* rect, std::uint32_t flags);
  Result Unlock();
  bool IsLocked() const { return locked_; }

  // GL is about to use the image: send the rows written on the CPU side; true when there were
  // any (sending binds the image's texture).
  bool SyncToGl();
  // GL wrote the image: the CPU copy is stale.
  void NoteGlWrite();

  // The current CPU copy (read back from GL when needed) and its row pitch, for copies between
  // surfaces; NoteCpuWrite marks pixel rows [top, bottom) written through it.
  std::uint8_t* CpuPixels();
  std::size_t Pitch() const { return pitch_; }
  void NoteCpuWrite(int top, int bottom);

  // Changes with every write on either side (mip generation follows level 0 by it).
  std::uint64_t Version() const { return version_; }

 private:
  int Rows() const;  // rows of the CPU copy: pixel rows, or block rows for DXT
  void AllocateCpuCopy();
  // Makes rows [top, bottom) of the CPU copy current (and perhaps more, to keep the stale rows
  // one range).
  void ReadBack(int top, int bottom);
  // Reads rows [top, bottom) into the CPU copy; without sub-image reads through the whole level.
  void ReadRows(int top, int bottom, bool subImageReads);
  void Upload(int top, int bottom);
  void FlushDevice() const;

  std::shared_ptr<GlContext> context_;
  SurfaceDesc desc_;
  GlImage image_;
  const GlPixelFormat* gl_;
  bool lockable_, compressedInGl_;
  std::size_t pitch_;
  std::vector<std::uint8_t> memory_;
  int staleTop_ = 0, staleBottom_ = 0;  // rows GL wrote since they were last read back
  int dirtyTop_ = 0, dirtyBottom_ = 0;  // pixel rows written on the CPU side, not yet in GL
  bool locked_ = false;
  Rect lockedRect_;
  std::uint32_t lockFlags_ = 0;
  std::uint64_t version_ = 0;
};

// The whole of a surface.
Rect WholeSurface(const SurfaceDesc& desc);
// True for a non-empty rectangle inside the surface that covers whole 4 x 4 blocks of a DXT
// surface (or runs to its edge).
bool FitsSurface(const SurfaceDesc& desc, const Rect& rect);

// Makes a GL texture of `levels` levels (six faces each for GL_TEXTURE_CUBE_MAP) in the GL form
// of `format`, with the format's swizzle; `compressedInGl` as for SurfaceStore.
GlName CreateGlTexture(const std::shared_ptr<GlContext>& context, GLenum bindTarget, Format format,
                       std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                       bool compressedInGl);

}  // namespace vanta::gpu
