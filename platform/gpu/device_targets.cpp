// The framebuffer being drawn into: render target 0 and the depth-stencil surface, the GL
// framebuffer that holds them, and the draws that go through it to the renderer.
//
// Every operation that binds another framebuffer flushes the renderer's merged draws first, so
// merged draws always land in the target they were made for.
#include "platform/gpu/device.h"
#include "platform/gpu/gl_facts.h"

namespace vanta::gpu {
namespace {

void AttachColour(GLenum framebuffer, const GlImage& image) {
  glFramebufferTexture2D(framebuffer, GL_COLOR_ATTACHMENT0, image.imageTarget, image.texture,
                         image.level);
}

}  // namespace

Result GlDevice::GetBackBuffer(Surface*& surface) {
  surface = backBuffer_;
  if (!surface) return Result::InvalidCall;
  surface->AddRef();
  return Result::Ok;
}

Result GlDevice::SetRenderTarget(std::uint32_t index, Surface* surface) {
  if (index != 0) return surface ? Result::InvalidCall : Result::Ok;  // one target at a time
  if (!surface) return Result::InvalidCall;
  const SurfaceStore& store = StoreOf(surface);
  if (!(store.Desc().usage & usage::RenderTarget) || !store.HasColourImage())
    return Result::InvalidCall;
  UseRenderTarget(surface);
  return Result::Ok;
}

void GlDevice::UseRenderTarget(Surface* surface) {
  Flush();
  surface->AddRef();
  if (renderTarget_) renderTarget_->Release();
  renderTarget_ = surface;
  targetBound_ = false;
  const SurfaceDesc desc = surface->GetDesc();
  state_.viewport = Viewport{0, 0, desc.width, desc.height, 0.0f, 1.0f};
  state_.scissor = WholeSurface(desc);
}

Result GlDevice::GetRenderTarget(std::uint32_t index, Surface*& surface) {
  surface = index == 0 ? renderTarget_ : nullptr;
  if (!surface) return Result::NotAvailable;
  surface->AddRef();
  return Result::Ok;
}

Result GlDevice::SetDepthStencilSurface(Surface* surface) {
  if (surface && !StoreOf(surface).IsDepthStencil()) return Result::InvalidCall;
  if (surface == depthStencil_) return Result::Ok;
  Flush();
  if (surface) surface->AddRef();
  if (depthStencil_) depthStencil_->Release();
  depthStencil_ = surface;
  targetBound_ = false;
  return Result::Ok;
}

Result GlDevice::GetDepthStencilSurface(Surface*& surface) {
  surface = depthStencil_;
  if (!surface) return Result::NotAvailable;
  surface->AddRef();
  return Result::Ok;
}

TargetInfo GlDevice::BindTarget() {
  SurfaceStore& colour = StoreOf(renderTarget_);
  colour.SyncToGl();
  TargetInfo info;
  info.width = colour.Desc().width;
  info.height = colour.Desc().height;
  if (depthStencil_) {
    info.hasDepth = true;
    info.hasStencil = StoreOf(depthStencil_).HasStencil();
    const Format depthFormat = StoreOf(depthStencil_).Desc().format;
    info.depthBiasUnits = DepthBiasUnitsOf(depthFormat);
    info.stencilBits = StencilBitsOf(depthFormat);
  }
  if (!targetBound_) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_.Get());
    AttachColour(GL_FRAMEBUFFER, colour.Image());
    const GLuint depth = depthStencil_ ? StoreOf(depthStencil_).Image().renderbuffer : 0;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              info.hasStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
    targetBound_ = true;
    renderer_->InvalidateGlState();
  }
  return info;
}

void GlDevice::NoteTargetWritten() {
  StoreOf(renderTarget_).NoteGlWrite();
  if (depthStencil_) StoreOf(depthStencil_).NoteGlWrite();
}

void GlDevice::BindScratchTarget(SurfaceStore& store) {
  targetBound_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer_.Get());
  AttachColour(GL_FRAMEBUFFER, store.Image());
}

void GlDevice::AfterOwnGlWork() { renderer_->InvalidateGlState(); }

void GlDevice::Flush() {
  if (renderer_ && context_->MakeCurrent()) renderer_->Flush();
}

Result GlDevice::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                               std::uint32_t primitiveCount) {
  if (!renderTarget_ || !context_->MakeCurrent()) return Result::InvalidCall;
  const Result result =
      renderer_->DrawPrimitive(state_, BindTarget(), type, startVertex, primitiveCount);
  if (result == Result::Ok) NoteTargetWritten();
  return result;
}

Result GlDevice::DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex,
                                      std::uint32_t minIndex, std::uint32_t vertexCount,
                                      std::uint32_t startIndex, std::uint32_t primitiveCount) {
  if (!renderTarget_ || !context_->MakeCurrent()) return Result::InvalidCall;
  const Result result = renderer_->DrawIndexedPrimitive(
      state_, BindTarget(), type, baseVertex, minIndex, vertexCount, startIndex, primitiveCount);
  if (result == Result::Ok) NoteTargetWritten();
  return result;
}

Result GlDevice::DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount,
                                 const void* vertices, std::uint32_t stride) {
  if (!renderTarget_ || !context_->MakeCurrent()) return Result::InvalidCall;
  const Result result =
      renderer_->DrawPrimitiveUP(state_, BindTarget(), type, primitiveCount, vertices, stride);
  if (result == Result::Ok) {
    NoteTargetWritten();
    UnsetBufferSources(false);
  }
  return result;
}

Result GlDevice::DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minIndex,
                                        std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                        const void* indices, Format indexFormat,
                                        const void* vertices, std::uint32_t stride) {
  if (!renderTarget_ || !context_->MakeCurrent()) return Result::InvalidCall;
  const Result result =
      renderer_->DrawIndexedPrimitiveUP(state_, BindTarget(), type, minIndex, vertexCount,
                                        primitiveCount, indices, indexFormat, vertices, stride);
  if (result == Result::Ok) {
    NoteTargetWritten();
    UnsetBufferSources(true);
  }
  return result;
}

}  // namespace vanta::gpu
