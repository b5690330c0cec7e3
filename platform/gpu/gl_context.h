// The GL context a device draws with, shared by the device and every resource it made, and the
// small RAII helpers for GL names, bindings and pixel packing the device core uses.
//
// Resources can outlive their device: once the device closes the context, MakeCurrent fails and
// resources skip their GL calls (their names died with the context). With several devices alive,
// every GL call path makes its own device's context current first.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>

#include "platform/gpu/gpu.h"

namespace vanta::gpu {

class GlContext {
 public:
  // Asks SDL for a 3.3 core context.
  static void SetAttributes();
  // A context on `window`, current on return; null when GL is not available.
  static std::shared_ptr<GlContext> Create(SDL_Window* window);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Makes the context current; false once closed.
  bool MakeCurrent();
  // Deletes the GL context; later MakeCurrent calls fail.
  void Close();
  SDL_Window* Window() const { return window_; }
  // The device drawing with this context; null once it is gone.
  gpu::Device* OwnerDevice() const { return device_; }
  void SetOwnerDevice(gpu::Device* device) { device_ = device; }

 private:
  GlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  SDL_Window* window_;
  SDL_GLContext context_;
  gpu::Device* device_ = nullptr;
};

// One GL texture, renderbuffer or framebuffer name, deleted with its context current.
class GlName {
 public:
  enum class Kind { Texture, Renderbuffer, Framebuffer, Sampler };
  GlName() = default;
  GlName(std::shared_ptr<GlContext> context, Kind kind);  // generates the name
  ~GlName();
  GlName(GlName&& other) noexcept;
  GlName& operator=(GlName&& other) noexcept;
  GLuint Get() const { return name_; }

 private:
  void Delete();
  std::shared_ptr<GlContext> context_;
  Kind kind_ = Kind::Texture;
  GLuint name_ = 0;
};

// Binds a texture on the active unit for the lifetime of the scope and puts back what was bound,
// so uploads and readbacks never disturb the bindings the renderer keeps.
class ScopedTextureBinding {
 public:
  ScopedTextureBinding(GLenum target, GLuint texture);
  ~ScopedTextureBinding();
  ScopedTextureBinding(const ScopedTextureBinding&) = delete;
  ScopedTextureBinding& operator=(const ScopedTextureBinding&) = delete;

 private:
  GLenum target_;
  GLint previous_ = 0;
};

// Tightly packed rows for the transfers in this scope; GL's default alignment comes back after.
class ScopedPackedRows {
 public:
  ScopedPackedRows();
  ~ScopedPackedRows();
  ScopedPackedRows(const ScopedPackedRows&) = delete;
  ScopedPackedRows& operator=(const ScopedPackedRows&) = delete;
};

}  // namespace vanta::gpu
