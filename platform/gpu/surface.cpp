// Standalone surfaces and texture level surfaces, and the checks that decide whether a surface of
// a given format, usage and pool can be made.
#include "platform/gpu/surface.h"

#include <utility>

#include "platform/gpu/gl_facts.h"

namespace vanta::gpu {

GlSurface::GlSurface(Device* device, std::unique_ptr<SurfaceStore> store, GlName glObject)
    : Surface(device),
      owned_(std::move(store)),
      glObject_(std::move(glObject)),
      store_(owned_.get()) {}

GlSurface::GlSurface(Device* device, SurfaceStore& store, Resource& container,
                     std::function<void()> forget)
    : Surface(device), store_(&store), container_(&container), forget_(std::move(forget)) {
  container_->AddRef();
}

GlSurface::~GlSurface() {
  if (forget_) forget_();
  if (container_) container_->Release();
}

namespace {

bool FitsGl(std::uint32_t width, std::uint32_t height) {
  const GlFacts* facts = ReadGlFacts();
  const auto limit = static_cast<std::uint32_t>(facts ? facts->maxTextureSize : 0);
  return width > 0 && height > 0 && width <= limit && height <= limit;
}

}  // namespace

Result CreateColourSurface(Device* device, const std::shared_ptr<GlContext>& context,
                           std::uint32_t width, std::uint32_t height, Format format,
                           std::uint32_t usage, Pool pool, bool lockable, Surface*& surface) {
  surface = nullptr;
  const GlPixelFormat* gl = GlFormatOf(format);
  if (!gl) return Result::NotAvailable;
  if (!FitsGl(width, height)) return Result::InvalidCall;
  const bool inGl = pool == Pool::Default || pool == Pool::Managed;
  if ((usage & usage::RenderTarget) &&
      (!inGl || !ReadGlFacts()->renderable.contains(format) || IsCompressedFormat(format)))
    return Result::NotAvailable;
  const SurfaceDesc desc{format, usage, pool, width, height};
  const bool compressedInGl = IsCompressedFormat(format) && GlDecompressesDxt();
  GlName texture;
  GlImage image;
  if (inGl) {
    if (!context->MakeCurrent()) return Result::InvalidCall;
    texture = CreateGlTexture(context, GL_TEXTURE_2D, format, width, height, 1, compressedInGl);
    if (glGetError() == GL_OUT_OF_MEMORY) return Result::OutOfVideoMemory;
    image.texture = texture.Get();
  }
  surface = new GlSurface(
      device, std::make_unique<SurfaceStore>(context, desc, image, lockable, compressedInGl),
      std::move(texture));
  return Result::Ok;
}

Result CreateDepthSurface(Device* device, const std::shared_ptr<GlContext>& context,
                          std::uint32_t width, std::uint32_t height, Format format,
                          Surface*& surface) {
  surface = nullptr;
  GLenum internal = 0;
  bool hasStencil = false;
  if (!GlDepthFormatOf(format, internal, hasStencil) || !ReadGlFacts()->renderable.contains(format))
    return Result::NotAvailable;
  if (!FitsGl(width, height)) return Result::InvalidCall;
  if (!context->MakeCurrent()) return Result::InvalidCall;
  GlName renderbuffer(context, GlName::Kind::Renderbuffer);
  GLint previous = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, internal, static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height));
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
  if (glGetError() == GL_OUT_OF_MEMORY) return Result::OutOfVideoMemory;
  GlImage image;
  image.renderbuffer = renderbuffer.Get();
  const SurfaceDesc desc{format, usage::DepthStencil, Pool::Default, width, height};
  surface =
      new GlSurface(device, std::make_unique<SurfaceStore>(context, desc, image, false, false),
                    std::move(renderbuffer));
  return Result::Ok;
}

}  // namespace vanta::gpu
