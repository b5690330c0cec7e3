// Surfaces: the Surface face of a SurfaceStore. A standalone surface (back buffer, render target,
// depth-stencil, off-screen plain) owns its store and GL object; a texture's level surface shares
// the texture's store and holds a reference to the texture while it lives.
#pragma once

#include <functional>
#include <memory>

#include "platform/gpu/gl_context.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/surface_store.h"

namespace vanta::gpu {

class GlSurface final : public Surface {
 public:
  GlSurface(Device* device, std::unique_ptr<SurfaceStore> store, GlName glObject);
  // `forget` runs when the surface goes away (the texture drops it from its cache).
  GlSurface(Device* device, SurfaceStore& store, Resource& container, std::function<void()> forget);
  ~GlSurface() override;

  SurfaceDesc GetDesc() const override { return store_->Desc(); }
  Result LockRect(LockedRect& locked, const Rect* rect, std::uint32_t flags) override {
    return store_->Lock(locked, rect, flags);
  }
  Result UnlockRect() override { return store_->Unlock(); }

  SurfaceStore& Store() { return *store_; }

 private:
  std::unique_ptr<SurfaceStore> owned_;
  GlName glObject_;
  SurfaceStore* store_;
  Resource* container_ = nullptr;
  std::function<void()> forget_;
};

// Every surface the device hands out is a GlSurface.
inline SurfaceStore& StoreOf(Surface* surface) { return static_cast<GlSurface*>(surface)->Store(); }

// A colour surface with its own single-level GL texture (none for SystemMem and Scratch).
Result CreateColourSurface(Device* device, const std::shared_ptr<GlContext>& context,
                           std::uint32_t width, std::uint32_t height, Format format,
                           std::uint32_t usage, Pool pool, bool lockable, Surface*& surface);
// A depth-stencil surface: a GL renderbuffer, never lockable.
Result CreateDepthSurface(Device* device, const std::shared_ptr<GlContext>& context,
                          std::uint32_t width, std::uint32_t height, Format format,
                          Surface*& surface);

}  // namespace vanta::gpu
