// GL context lifetime and the RAII helpers for names, bindings and pixel packing.
#include "platform/gpu/gl_context.h"

#include <utility>

namespace vanta::gpu {

void GlContext::SetAttributes() {
  // Only the context's version and profile: the pixel format (double buffering, depth, stencil)
  // is fixed when a window is made, and SDL's EGL and GLX back ends choose one configuration for
  // every window made after a change, so changing it here would mismatch existing windows.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

std::shared_ptr<GlContext> GlContext::Create(SDL_Window* window) {
  if (!window) return nullptr;
  SetAttributes();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return nullptr;
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    SDL_GL_DeleteContext(context);
    return nullptr;
  }
  return std::shared_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext() { Close(); }

bool GlContext::MakeCurrent() {
  if (!context_) return false;
  if (SDL_GL_GetCurrentContext() == context_) return true;
  return SDL_GL_MakeCurrent(window_, context_) == 0;
}

void GlContext::Close() {
  if (!context_) return;
  if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  device_ = nullptr;
}

GlName::GlName(std::shared_ptr<GlContext> context, Kind kind)
    : context_(std::move(context)), kind_(kind) {
  if (!context_ || !context_->MakeCurrent()) return;
  switch (kind_) {
    case Kind::Texture:
      glGenTextures(1, &name_);
      break;
    case Kind::Renderbuffer:
      glGenRenderbuffers(1, &name_);
      break;
    case Kind::Framebuffer:
      glGenFramebuffers(1, &name_);
      break;
    case Kind::Sampler:
      glGenSamplers(1, &name_);
      break;
  }
}

GlName::~GlName() { Delete(); }

GlName::GlName(GlName&& other) noexcept
    : context_(std::move(other.context_)),
      kind_(other.kind_),
      name_(std::exchange(other.name_, 0)) {}

GlName& GlName::operator=(GlName&& other) noexcept {
  if (this != &other) {
    Delete();
    context_ = std::move(other.context_);
    kind_ = other.kind_;
    name_ = std::exchange(other.name_, 0);
  }
  return *this;
}

void GlName::Delete() {
  if (name_ != 0 && context_ && context_->MakeCurrent()) {
    switch (kind_) {
      case Kind::Texture:
        glDeleteTextures(1, &name_);
        break;
      case Kind::Renderbuffer:
        glDeleteRenderbuffers(1, &name_);
        break;
      case Kind::Framebuffer:
        glDeleteFramebuffers(1, &name_);
        break;
      case Kind::Sampler:
        glDeleteSamplers(1, &name_);
        break;
    }
  }
  name_ = 0;
}

namespace {
GLenum BindingQuery(GLenum target) {
  switch (target) {
    case GL_TEXTURE_CUBE_MAP: return GL_TEXTURE_BINDING_CUBE_MAP;
    case GL_TEXTURE_3D: return GL_TEXTURE_BINDING_3D;
    default: return GL_TEXTURE_BINDING_2D;
  }
}
}  // namespace

ScopedTextureBinding::ScopedTextureBinding(GLenum target, GLuint texture) : target_(target) {
  glGetIntegerv(BindingQuery(target), &previous_);
  glBindTexture(target, texture);
}

ScopedTextureBinding::~ScopedTextureBinding() {
  glBindTexture(target_, static_cast<GLuint>(previous_));
}

ScopedPackedRows::ScopedPackedRows() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

ScopedPackedRows::~ScopedPackedRows() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

}  // namespace vanta::gpu
