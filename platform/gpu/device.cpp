// Device creation and teardown, Reset and the lost-device states, scenes, caps and display mode,
// and the Create calls for surfaces, textures and the renderer side's buffers.
#include "platform/gpu/device.h"

#include <algorithm>
#include <utility>

#include "platform/gpu/formats.h"
#include "platform/gpu/gl_facts.h"
#include "platform/gpu/state_changes.h"
#include "platform/gpu/textures.h"

namespace vanta::gpu {
namespace {

// Fills in what the program left to the device and checks the rest.
Result CompleteParameters(SDL_Window* window, PresentParameters& parameters) {
  const GlFacts* facts = ReadGlFacts();
  if (!facts) return Result::NotAvailable;
  if (parameters.backBufferWidth == 0 || parameters.backBufferHeight == 0) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (parameters.backBufferWidth == 0)
      parameters.backBufferWidth = static_cast<std::uint32_t>(std::max(width, 1));
    if (parameters.backBufferHeight == 0)
      parameters.backBufferHeight = static_cast<std::uint32_t>(std::max(height, 1));
  }
  if (parameters.backBufferFormat == format::Unknown)
    parameters.backBufferFormat = format::X8R8G8B8;
  if (parameters.backBufferCount == 0) parameters.backBufferCount = 1;
  if (parameters.backBufferCount > 3) return Result::InvalidCall;
  if (!IsBackBufferFormat(parameters.backBufferFormat) ||
      !facts->renderable.contains(parameters.backBufferFormat))
    return Result::NotAvailable;
  GLenum depthFormat = 0;
  bool hasStencil = false;
  if (parameters.enableAutoDepthStencil &&
      (!GlDepthFormatOf(parameters.autoDepthStencilFormat, depthFormat, hasStencil) ||
       !facts->renderable.contains(parameters.autoDepthStencilFormat)))
    return Result::NotAvailable;
  return Result::Ok;
}

int SwapInterval(std::uint32_t presentationInterval) {
  switch (presentationInterval) {
    case 0x80000000u:
      return 0;  // immediate
    case 2:
      return 2;
    case 4:
      return 3;
    case 8:
      return 4;
    default:
      return 1;  // default and one
  }
}

}  // namespace

GlDevice::GlDevice(std::shared_ptr<GlContext> context, const PresentParameters& parameters)
    : context_(std::move(context)), parameters_(parameters) {
  for (int i = 0; i < 256; ++i)
    gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = static_cast<std::uint16_t>(i * 257);
}

Result GlDevice::Create(SDL_Window* window, PresentParameters& parameters, Device*& device) {
  device = nullptr;
  if (const Result checked = CompleteParameters(window, parameters); checked != Result::Ok)
    return checked;
  std::shared_ptr<GlContext> context = GlContext::Create(window);
  if (!context) return Result::NotAvailable;
  std::unique_ptr<CopyProgram> copyProgram = CopyProgram::Create(context);
  if (!copyProgram) return Result::NotAvailable;

  auto made = std::unique_ptr<GlDevice>(new GlDevice(context, parameters));
  context->SetOwnerDevice(made.get());
  made->copyProgram_ = std::move(copyProgram);
  made->renderer_ = CreateRenderer();
  made->targetFramebuffer_ = GlName(context, GlName::Kind::Framebuffer);
  made->scratchFramebuffer_ = GlName(context, GlName::Kind::Framebuffer);
  made->readFramebuffer_ = GlName(context, GlName::Kind::Framebuffer);
  made->gammaTable_ = GlName(context, GlName::Kind::Texture);
  if (const Result result = made->MakeFramebuffers(parameters); result != Result::Ok) return result;
  made->ApplyWindowMode();
  made->ResetState();
  device = made.release();
  return Result::Ok;
}

GlDevice::~GlDevice() {
  context_->MakeCurrent();
  DiscardRecording();
  ReleaseStateReferences();
  ReleaseTargets();
  ReleaseOwnSurfaces();
  renderer_.reset();
  copyProgram_.reset();
  targetFramebuffer_ = GlName();
  scratchFramebuffer_ = GlName();
  readFramebuffer_ = GlName();
  gammaTable_ = GlName();
  context_->Close();
}

Result GlDevice::MakeFramebuffers(PresentParameters& parameters) {
  Surface* backBuffer = nullptr;
  Result result = CreateColourSurface(this, context_, parameters.backBufferWidth,
                                      parameters.backBufferHeight, parameters.backBufferFormat,
                                      usage::RenderTarget, Pool::Default, true, backBuffer);
  if (result != Result::Ok) return result;
  Surface* depth = nullptr;
  if (parameters.enableAutoDepthStencil) {
    result =
        CreateDepthSurface(this, context_, parameters.backBufferWidth, parameters.backBufferHeight,
                           parameters.autoDepthStencilFormat, depth);
    if (result != Result::Ok) {
      backBuffer->Release();
      return result;
    }
  }
  backBuffer_ = backBuffer;
  autoDepth_ = depth;
  parameters_ = parameters;
  return Result::Ok;
}

void GlDevice::ApplyWindowMode() {
  SDL_SetWindowFullscreen(context_->Window(),
                          parameters_.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_GL_SetSwapInterval(SwapInterval(parameters_.presentationInterval));  // failure is harmless
}

void GlDevice::ResetState() {
  ReleaseStateReferences();
  Changing(change::All);
  state_ = DefaultDeviceState();
  // Depth testing starts on only when the device made its own depth buffer.
  state_.renderStates[rs::ZEnable] = autoDepth_ ? zb::True : zb::False;
  if (backBuffer_) UseRenderTarget(backBuffer_);
  SetDepthStencilSurface(autoDepth_);
}

void GlDevice::ReleaseStateReferences() {
  Flush();
  for (BaseTexture*& texture : state_.textures) {
    if (texture) texture->Release();
    texture = nullptr;
  }
  for (StreamSource& stream : state_.streams) {
    if (stream.buffer) stream.buffer->Release();
    stream = StreamSource{};
  }
  if (state_.declaration) state_.declaration->Release();
  if (state_.indices) state_.indices->Release();
  if (state_.vertexShader) state_.vertexShader->Release();
  if (state_.pixelShader) state_.pixelShader->Release();
  state_.declaration = nullptr;
  state_.indices = nullptr;
  state_.vertexShader = nullptr;
  state_.pixelShader = nullptr;
}

void GlDevice::DiscardRecording() {
  if (!recorder_) return;
  StateBlock* unfinished = nullptr;
  if (EndRecording(std::move(recorder_), unfinished) == Result::Ok && unfinished)
    unfinished->Release();
}

void GlDevice::ReleaseOwnSurfaces() {
  if (backBuffer_) backBuffer_->Release();
  if (autoDepth_) autoDepth_->Release();
  backBuffer_ = autoDepth_ = nullptr;
}

void GlDevice::ReleaseTargets() {
  Flush();
  if (renderTarget_) renderTarget_->Release();
  if (depthStencil_) depthStencil_->Release();
  renderTarget_ = depthStencil_ = nullptr;
  targetBound_ = false;
}

Result GlDevice::TestCooperativeLevel() {
  switch (loss_) {
    case Loss::None:
      return Result::Ok;
    case Loss::Lost:
      loss_ = Loss::NotReset;
      return Result::DeviceLost;
    case Loss::NotReset:
      return Result::DeviceNotReset;
  }
  return Result::Ok;
}

void GlDevice::SimulateDeviceLoss() { loss_ = Loss::Lost; }

Result GlDevice::Reset(PresentParameters& parameters) {
  if (const Result checked = CompleteParameters(context_->Window(), parameters);
      checked != Result::Ok)
    return checked;
  if (!context_->MakeCurrent()) return Result::InvalidCall;
  DiscardRecording();
  ReleaseStateReferences();
  ReleaseTargets();
  ReleaseOwnSurfaces();
  const Result result = MakeFramebuffers(parameters);
  if (result != Result::Ok) return result;
  ApplyWindowMode();
  ResetState();
  loss_ = Loss::None;
  inScene_ = false;
  renderer_->InvalidateGlState();
  return Result::Ok;
}

Result GlDevice::BeginScene() {
  if (inScene_) return Result::InvalidCall;
  inScene_ = true;
  return Result::Ok;
}

Result GlDevice::EndScene() {
  if (!inScene_) return Result::InvalidCall;
  inScene_ = false;
  Flush();
  return Result::Ok;
}

Result GlDevice::GetDeviceCaps(Caps& caps) const {
  const GlFacts* facts = ReadGlFacts();
  if (!facts) return Result::NotAvailable;
  caps = CapsOf(*facts);
  return Result::Ok;
}

Result GlDevice::GetDisplayMode(DisplayMode& mode) const {
  if (!parameters_.windowed) {
    mode = {parameters_.backBufferWidth, parameters_.backBufferHeight,
            parameters_.fullScreenRefreshRate ? parameters_.fullScreenRefreshRate : 60,
            parameters_.backBufferFormat};
    return Result::Ok;
  }
  SDL_DisplayMode desktop{};
  const int display = std::max(SDL_GetWindowDisplayIndex(context_->Window()), 0);
  if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return Result::NotAvailable;
  mode = {static_cast<std::uint32_t>(desktop.w), static_cast<std::uint32_t>(desktop.h),
          desktop.refresh_rate > 0 ? static_cast<std::uint32_t>(desktop.refresh_rate) : 60,
          format::X8R8G8B8};
  return Result::Ok;
}

std::uint32_t GlDevice::AvailableTextureMemory() const {
  if (!context_->MakeCurrent()) return 0;
  GLint kilobytes[4] = {0, 0, 0, 0};
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info"))
    glGetIntegerv(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX, kilobytes);
  else if (epoxy_has_gl_extension("GL_ATI_meminfo"))
    glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kilobytes);
  const std::uint64_t bytes = static_cast<std::uint64_t>(std::max(kilobytes[0], 0)) * 1024;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}

Result GlDevice::CreateRenderTarget(std::uint32_t width, std::uint32_t height, Format format,
                                    bool lockable, Surface*& surface) {
  return CreateColourSurface(this, context_, width, height, format, usage::RenderTarget,
                             Pool::Default, lockable, surface);
}

Result GlDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, Format format,
                                           Surface*& surface) {
  return CreateDepthSurface(this, context_, width, height, format, surface);
}

Result GlDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                             Format format, Pool pool, Surface*& surface) {
  surface = nullptr;
  if (pool == Pool::Managed) return Result::InvalidCall;
  return CreateColourSurface(this, context_, width, height, format, 0, pool, true, surface);
}

Result GlDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                               std::uint32_t usage, Format format, Pool pool, Texture*& texture) {
  return CreateGlTexture2D(this, context_, width, height, levels, usage, format, pool, texture);
}

Result GlDevice::CreateCubeTexture(std::uint32_t edge, std::uint32_t levels, std::uint32_t usage,
                                   Format format, Pool pool, CubeTexture*& texture) {
  return CreateGlCubeTexture(this, context_, edge, levels, usage, format, pool, texture);
}

Result GlDevice::CreateVolumeTexture(std::uint32_t width, std::uint32_t height,
                                     std::uint32_t depth, std::uint32_t levels,
                                     std::uint32_t usage, Format format, Pool pool,
                                     VolumeTexture*& texture) {
  return CreateGlVolumeTexture(this, context_, width, height, depth, levels, usage, format, pool,
                               texture);
}

Result GlDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                    Pool pool, VertexBuffer*& buffer) {
  if (!context_->MakeCurrent()) return Result::InvalidCall;
  return CreateGlVertexBuffer(this, length, usage, fvf, pool, buffer);
}

Result GlDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format,
                                   Pool pool, IndexBuffer*& buffer) {
  if (!context_->MakeCurrent()) return Result::InvalidCall;
  return CreateGlIndexBuffer(this, length, usage, format, pool, buffer);
}

Result GlDevice::CreateVertexDeclaration(const VertexElement* elements,
                                         VertexDeclaration*& declaration) {
  if (!context_->MakeCurrent()) return Result::InvalidCall;
  return CreateGlVertexDeclaration(this, elements, declaration);
}

}  // namespace vanta::gpu
