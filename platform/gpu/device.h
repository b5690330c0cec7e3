// The GL device: the context on the program's window, the back buffer and automatic depth-stencil
// it owns, the state record the Set/Get calls keep (recorded while a state block is being made),
// the render target and depth-stencil being drawn into, and the frame (Present, Reset, lost
// device). Draws go to the renderer with the state record after the target is bound.
//
// Split by purpose: device.cpp (creation, reset, frame), device_set_get.cpp (states),
// device_shaders.cpp (shader objects and their constants),
// device_targets.cpp (targets and draws), clear.cpp, present.cpp, gamma.cpp, surface_copies.cpp.
#pragma once

#include <memory>
#include <vector>

#include "platform/gpu/copy_program.h"
#include "platform/gpu/device_state.h"
#include "platform/gpu/gl_context.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/renderer.h"
#include "platform/gpu/surface.h"

namespace vanta::gpu {

class GlDevice final : public Device {
 public:
  // Makes the device on `window` (an SDL window). Fills in the parameters left to the device.
  static Result Create(SDL_Window* window, PresentParameters& parameters, Device*& device);
  ~GlDevice() override;

  Result TestCooperativeLevel() override;
  Result Reset(PresentParameters& parameters) override;
  Result Present(const Rect* source, const Rect* destination) override;
  Result BeginScene() override;
  Result EndScene() override;
  Result Clear(std::uint32_t count, const Rect* rects, std::uint32_t flags, std::uint32_t colour,
               float z, std::uint32_t stencil) override;
  Result GetDeviceCaps(Caps& caps) const override;
  Result GetDisplayMode(DisplayMode& mode) const override;
  void SetGammaRamp(const GammaRamp& ramp) override;
  void GetGammaRamp(GammaRamp& ramp) const override;
  std::uint32_t AvailableTextureMemory() const override;

  Result GetBackBuffer(Surface*& surface) override;
  Result CreateRenderTarget(std::uint32_t width, std::uint32_t height, Format format, bool lockable,
                            Surface*& surface) override;
  Result CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, Format format,
                                   Surface*& surface) override;
  Result CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, Format format,
                                     Pool pool, Surface*& surface) override;
  Result CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                       std::uint32_t usage, Format format, Pool pool, Texture*& texture) override;
  Result CreateCubeTexture(std::uint32_t edge, std::uint32_t levels, std::uint32_t usage,
                           Format format, Pool pool, CubeTexture*& texture) override;
  Result CreateVolumeTexture(std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                             std::uint32_t levels, std::uint32_t usage, Format format, Pool pool,
                             VolumeTexture*& texture) override;
  Result SetRenderTarget(std::uint32_t index, Surface* surface) override;
  Result GetRenderTarget(std::uint32_t index, Surface*& surface) override;
  Result SetDepthStencilSurface(Surface* surface) override;
  Result GetDepthStencilSurface(Surface*& surface) override;
  Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination,
                     const Rect* destinationRect, TextureFilter filter) override;
  Result UpdateSurface(Surface* source, const Rect* sourceRect, Surface* destination,
                       const std::int32_t* destinationPoint) override;
  Result GetRenderTargetData(Surface* renderTarget, Surface* destination) override;
  Result ColorFill(Surface* surface, const Rect* rect, std::uint32_t colour) override;

  Result CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, Pool pool,
                            VertexBuffer*& buffer) override;
  Result CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format, Pool pool,
                           IndexBuffer*& buffer) override;
  Result CreateVertexDeclaration(const VertexElement* elements,
                                 VertexDeclaration*& declaration) override;
  Result SetVertexDeclaration(VertexDeclaration* declaration) override;
  Result GetVertexDeclaration(VertexDeclaration*& declaration) override;
  Result SetFVF(std::uint32_t fvf) override;
  std::uint32_t GetFVF() const override;
  Result SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                         std::uint32_t stride) override;
  Result GetStreamSource(std::uint32_t stream, VertexBuffer*& buffer, std::uint32_t& offset,
                         std::uint32_t& stride) override;
  Result SetStreamSourceFreq(std::uint32_t stream, std::uint32_t setting) override;
  Result GetStreamSourceFreq(std::uint32_t stream, std::uint32_t& setting) const override;
  Result SetIndices(IndexBuffer* buffer) override;
  Result GetIndices(IndexBuffer*& buffer) override;

  Result SetViewport(const Viewport& viewport) override;
  Result GetViewport(Viewport& viewport) const override;
  Result SetTransform(TransformType type, const Matrix& matrix) override;
  Result GetTransform(TransformType type, Matrix& matrix) const override;
  Result SetRenderState(RenderStateType state, std::uint32_t value) override;
  Result GetRenderState(RenderStateType state, std::uint32_t& value) const override;
  Result SetTextureStageState(std::uint32_t stage, TextureStageStateType type,
                              std::uint32_t value) override;
  Result GetTextureStageState(std::uint32_t stage, TextureStageStateType type,
                              std::uint32_t& value) const override;
  Result SetSamplerState(std::uint32_t sampler, SamplerStateType type,
                         std::uint32_t value) override;
  Result GetSamplerState(std::uint32_t sampler, SamplerStateType type,
                         std::uint32_t& value) const override;
  Result SetTexture(std::uint32_t stage, BaseTexture* texture) override;
  Result GetTexture(std::uint32_t stage, BaseTexture*& texture) override;
  Result SetMaterial(const Material& material) override;
  Result GetMaterial(Material& material) const override;
  Result SetLight(std::uint32_t index, const Light& light) override;
  Result GetLight(std::uint32_t index, Light& light) const override;
  Result LightEnable(std::uint32_t index, bool enable) override;
  Result GetLightEnable(std::uint32_t index, bool& enable) const override;
  Result SetClipPlane(std::uint32_t index, const float plane[4]) override;
  Result GetClipPlane(std::uint32_t index, float plane[4]) const override;
  Result SetScissorRect(const Rect& rect) override;
  Result GetScissorRect(Rect& rect) const override;
  Result CreateStateBlock(StateBlockType type, StateBlock*& block) override;

  Result CreateVertexShader(const void* function, std::size_t size,
                            VertexShader*& shader) override;
  Result CreatePixelShader(const void* function, std::size_t size, PixelShader*& shader) override;
  Result CreateVertexShader(const TranslatedShader& stage, VertexShader*& shader) override;
  Result CreatePixelShader(const TranslatedShader& stage, PixelShader*& shader) override;
  Result SetVertexShader(VertexShader* shader) override;
  Result GetVertexShader(VertexShader*& shader) override;
  Result SetPixelShader(PixelShader* shader) override;
  Result GetPixelShader(PixelShader*& shader) override;
  Result SetVertexShaderConstantF(std::uint32_t start, const float* values,
                                  std::uint32_t count) override;
  Result GetVertexShaderConstantF(std::uint32_t start, float* values,
                                  std::uint32_t count) const override;
  Result SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* values,
                                  std::uint32_t count) override;
  Result GetVertexShaderConstantI(std::uint32_t start, std::int32_t* values,
                                  std::uint32_t count) const override;
  Result SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* values,
                                  std::uint32_t count) override;
  Result GetVertexShaderConstantB(std::uint32_t start, std::int32_t* values,
                                  std::uint32_t count) const override;
  Result SetPixelShaderConstantF(std::uint32_t start, const float* values,
                                 std::uint32_t count) override;
  Result GetPixelShaderConstantF(std::uint32_t start, float* values,
                                 std::uint32_t count) const override;
  Result SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* values,
                                 std::uint32_t count) override;
  Result GetPixelShaderConstantI(std::uint32_t start, std::int32_t* values,
                                 std::uint32_t count) const override;
  Result SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* values,
                                 std::uint32_t count) override;
  Result GetPixelShaderConstantB(std::uint32_t start, std::int32_t* values,
                                 std::uint32_t count) const override;
  Result BeginStateBlock() override;
  Result EndStateBlock(StateBlock*& block) override;

  Result DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                       std::uint32_t primitiveCount) override;
  Result DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex, std::uint32_t minIndex,
                              std::uint32_t vertexCount, std::uint32_t startIndex,
                              std::uint32_t primitiveCount) override;
  Result DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                         std::uint32_t stride) override;
  Result DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minIndex,
                                std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                const void* indices, Format indexFormat, const void* vertices,
                                std::uint32_t stride) override;
  void Flush() override;
  void SimulateDeviceLoss() override;

  // Tests: the window's framebuffer as B,G,R,A words, row 0 at the top.
  std::vector<std::uint32_t> ReadWindowPixels(int& width, int& height);

 private:
  enum class Loss { None, Lost, NotReset };

  GlDevice(std::shared_ptr<GlContext> context, const PresentParameters& parameters);
  Result MakeFramebuffers(PresentParameters& parameters);
  void ApplyWindowMode();
  void ResetState();
  void ReleaseStateReferences();
  void ReleaseTargets();
  void ReleaseOwnSurfaces();  // the back buffer and automatic depth-stencil
  void DiscardRecording();
  // Makes `surface` render target 0; the viewport and scissor rectangle cover it.
  void UseRenderTarget(Surface* surface);
  // Before a draw: the target framebuffer is bound with the current attachments.
  TargetInfo BindTarget();
  // After GL wrote the render target (and depth-stencil).
  void NoteTargetWritten();
  // From-memory draws leave no vertex buffer in stream 0 (and indexed ones no index buffer), as
  // on the device this one is shaped after.
  void UnsetBufferSources(bool indices);
  // Clears `area` (in image rows) of the bound draw framebuffer.
  void ClearBound(const Rect& area, std::uint32_t flags, std::uint32_t colour, float z,
                  std::uint32_t stencil);
  // Binds `store`'s image as colour attachment 0 of the scratch draw framebuffer.
  void BindScratchTarget(SurfaceStore& store);
  // The renderer's view of GL is stale after the device drew or bound something itself.
  void AfterOwnGlWork();
  bool GammaIsIdentity() const;
  void UploadGammaTable();
  // Lets a state block being recorded note the state a Set call set.
  template <typename Note>
  void Record(Note note) {
    if (recorder_) note(*recorder_);
  }
  // Replaces a held reference.
  template <typename T>
  static void Hold(T*& slot, T* resource) {
    if (resource) resource->AddRef();
    if (slot) slot->Release();
    slot = resource;
  }
  // Tells the renderer that the state groups `groups` are about to change.
  void Changing(std::uint32_t groups);
  // Sets `slot` to `value`, telling the renderer first when that changes it.
  template <typename T>
  void Change(T& slot, const T& value, std::uint32_t groups);
  // Copies `count` registers of `width` values from `values` into `registers` from `start`;
  // a state block being recorded notes `kind`.
  template <typename Registers, typename Value>
  Result SetConstants(Registers& registers, std::uint32_t start, const Value* values,
                      std::uint32_t count, std::size_t width, OtherState kind);

  std::shared_ptr<GlContext> context_;
  std::unique_ptr<Renderer> renderer_;
  PresentParameters parameters_;
  DeviceState state_;
  Surface* backBuffer_ = nullptr;    // the device's reference
  Surface* autoDepth_ = nullptr;     // the device's reference; null without one
  Surface* renderTarget_ = nullptr;  // holds a reference
  Surface* depthStencil_ = nullptr;  // holds a reference; may be null
  std::unique_ptr<StateRecorder> recorder_;
  GammaRamp gamma_;
  Loss loss_ = Loss::None;
  bool inScene_ = false;

  GlName targetFramebuffer_, scratchFramebuffer_, readFramebuffer_;
  bool targetBound_ = false;  // targetFramebuffer_ is bound with the current attachments
  std::unique_ptr<CopyProgram> copyProgram_;
  GlName gammaTable_;
  bool gammaTableCurrent_ = false;
};

}  // namespace vanta::gpu
