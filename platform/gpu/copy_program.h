// The device's own drawing: a GLSL program that copies a rectangle of a 2D texture level into a
// rectangle of the bound draw framebuffer, point or linear filtered, optionally upside down and
// through a gamma table. StretchRect and Present use it; the source is read as the renderer
// samples it, so copies between formats (L8, A8, A8L8 into colour targets) come out as drawn.
//
// It saves and restores every piece of GL state it changes except the framebuffer binding and
// the viewport, which the device hands back to the renderer through InvalidateGlState.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>

#include "platform/gpu/gl_context.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/surface_store.h"

namespace vanta::gpu {

struct CopySource {
  GLuint texture = 0;  // a GL_TEXTURE_2D
  GLint level = 0;
  int width = 0, height = 0;                                       // of that level
  Rect rect;                                                       // image rows, top first
  bool hasAlpha = true, isLuminance = false, isAlphaOnly = false;  // as GlTextureBinding says
};

// The whole `rect` of a surface's image (a 2D texture level).
CopySource CopySourceOf(const SurfaceStore& store, const Rect& rect);

struct CopyTarget {
  int width = 0, height = 0;  // of the bound draw framebuffer
  Rect rect;                  // image rows, top first
  bool bottomUp = false;      // GL row 0 of the framebuffer is the image's bottom (a window)
};

class CopyProgram {
 public:
  // Null when GL rejects the program.
  static std::unique_ptr<CopyProgram> Create(std::shared_ptr<GlContext> context);
  ~CopyProgram();
  CopyProgram(const CopyProgram&) = delete;
  CopyProgram& operator=(const CopyProgram&) = delete;

  // `gammaTable`: 0, or a 256 x 1 texture whose r, g, b give each channel's output.
  void Draw(const CopySource& source, const CopyTarget& target, bool linear, GLuint gammaTable);

 private:
  // One linked program per channel layout (as stored, luminance, luminance-alpha, alpha only)
  // and gamma choice, linked when first needed.
  struct Variant {
    GLuint program = 0;
    GLint uvRect = -1, lod = -1;
  };
  CopyProgram() = default;
  const Variant* VariantFor(int channels, bool useGamma);  // null when GL rejects it

  std::shared_ptr<GlContext> context_;
  std::array<Variant, 8> variants_{};
  GLuint vertexArray_ = 0;
  GlName pointSampler_, linearSampler_;
};

}  // namespace vanta::gpu
