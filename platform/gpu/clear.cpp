// Clear (render target, depth, stencil; rectangles or the viewport) and ColorFill.
//
// Rectangles exclude their right and bottom edges and are cut to the viewport; with none the
// viewport is cleared. The framebuffers keep image rows in GL row order, so a rectangle is a
// scissor box as it stands. Write masks and the scissor are put back afterwards.
#include <algorithm>
#include <array>

#include "platform/gpu/device.h"
#include "platform/gpu/gl_facts.h"

namespace vanta::gpu {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// The masks and scissor a clear changes.
class SavedClearState {
 public:
  SavedClearState() {
    scissorTest_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask_.data());
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask_);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &stencilBackMask_);
  }
  ~SavedClearState() {
    (scissorTest_ ? glEnable : glDisable)(GL_SCISSOR_TEST);
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
    glDepthMask(depthMask_);
    glStencilMaskSeparate(GL_FRONT, static_cast<GLuint>(stencilMask_));
    glStencilMaskSeparate(GL_BACK, static_cast<GLuint>(stencilBackMask_));
  }
  SavedClearState(const SavedClearState&) = delete;
  SavedClearState& operator=(const SavedClearState&) = delete;

 private:
  GLboolean scissorTest_ = GL_FALSE, depthMask_ = GL_TRUE;
  std::array<GLint, 4> scissorBox_{};
  std::array<GLboolean, 4> colourMask_{};
  GLint stencilMask_ = 0, stencilBackMask_ = 0;
};

}  // namespace

void GlDevice::ClearBound(const Rect& area, std::uint32_t flags, std::uint32_t colour, float z,
                          std::uint32_t stencil) {
  SavedClearState saved;
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
  GLbitfield bits = 0;
  if (flags & clear::Target) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(colour & 0xFF) / 255.0f,
                 static_cast<float>(colour >> 24) / 255.0f);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & clear::ZBuffer) {
    glDepthMask(GL_TRUE);
    glClearDepth(std::clamp(z, 0.0f, 1.0f));
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & clear::Stencil) {
    glStencilMask(0xFFFFFFFFu);
    glClearStencil(static_cast<GLint>(stencil));
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
}

Result GlDevice::Clear(std::uint32_t count, const Rect* rects, std::uint32_t flags,
                       std::uint32_t colour, float z, std::uint32_t stencil) {
  if ((count > 0 && !rects) || !renderTarget_ || !context_->MakeCurrent())
    return Result::InvalidCall;
  // Depth and stencil are cleared only where the target has them.
  if (!depthStencil_)
    flags &= ~(clear::ZBuffer | clear::Stencil);
  else if (!StoreOf(depthStencil_).HasStencil())
    flags &= ~clear::Stencil;
  flags &= clear::Target | clear::ZBuffer | clear::Stencil;
  if (flags == 0) return Result::Ok;

  Flush();
  const SurfaceDesc target = renderTarget_->GetDesc();
  const Viewport& v = state_.viewport;
  const Rect viewport = Intersect(
      {static_cast<std::int32_t>(v.x), static_cast<std::int32_t>(v.y),
       static_cast<std::int32_t>(v.x + v.width), static_cast<std::int32_t>(v.y + v.height)},
      WholeSurface(target));
  BindTarget();
  for (std::uint32_t i = 0; i < std::max<std::uint32_t>(count, 1); ++i) {
    const Rect area = count > 0 ? Intersect(rects[i], viewport) : viewport;
    if (!IsEmpty(area)) ClearBound(area, flags, colour, z, stencil);
  }
  if (flags & clear::Target) StoreOf(renderTarget_).NoteGlWrite();
  if (depthStencil_) StoreOf(depthStencil_).NoteGlWrite();
  return Result::Ok;
}

Result GlDevice::ColorFill(Surface* surface, const Rect* rect, std::uint32_t colour) {
  if (!surface || !context_->MakeCurrent()) return Result::InvalidCall;
  SurfaceStore& store = StoreOf(surface);
  const Rect area = rect ? *rect : WholeSurface(store.Desc());
  if (!store.HasColourImage() || !ReadGlFacts()->renderable.contains(store.Desc().format) ||
      !FitsSurface(store.Desc(), area))
    return Result::InvalidCall;
  Flush();
  store.SyncToGl();
  BindScratchTarget(store);
  ClearBound(area, clear::Target, colour, 0, 0);
  store.NoteGlWrite();
  AfterOwnGlWork();
  return Result::Ok;
}

}  // namespace vanta::gpu
