// The renderer: turns draw calls into GL draws from the device state. It generates the GLSL
// that emulates fixed-function drawing for the state a draw needs (cached by a key of that
// state), uploads vertices and indices, translates blend, depth, stencil, cull, fill and sampler
// states to GL, and merges consecutive draws from memory with the same state into one GL draw.
//
// The device reports every change of a state value before it makes it (StateChanging, with the
// groups of state_changes.h); before the next draw the renderer redoes only what those groups
// feed, so a draw whose state did not change issues no GL state call and no upload.
//
// The device binds the render target and depth-stencil framebuffer before drawing and calls
// Flush before it reads, clears, presents or changes the framebuffer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gpu/device_state.h"

namespace vanta::gpu {

// What the renderer needs to know about the framebuffer being drawn into.
struct TargetInfo {
  std::uint32_t width = 0, height = 0;  // of render target 0
  bool hasDepth = false, hasStencil = false;
  float depthBiasUnits = 0;  // glPolygonOffset units that make a depth difference of 1
  int stencilBits = 0;       // of the depth-stencil format
  bool operator==(const TargetInfo&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual Result DrawPrimitive(const DeviceState& state, const TargetInfo& target,
                               PrimitiveType type, std::uint32_t startVertex,
                               std::uint32_t primitiveCount) = 0;
  virtual Result DrawIndexedPrimitive(const DeviceState& state, const TargetInfo& target,
                                      PrimitiveType type, std::int32_t baseVertex,
                                      std::uint32_t minIndex, std::uint32_t vertexCount,
                                      std::uint32_t startIndex,
                                      std::uint32_t primitiveCount) = 0;
  virtual Result DrawPrimitiveUP(const DeviceState& state, const TargetInfo& target,
                                 PrimitiveType type, std::uint32_t primitiveCount,
                                 const void* vertices, std::uint32_t stride) = 0;
  virtual Result DrawIndexedPrimitiveUP(const DeviceState& state, const TargetInfo& target,
                                        PrimitiveType type, std::uint32_t minIndex,
                                        std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                        const void* indices, Format indexFormat,
                                        const void* vertices, std::uint32_t stride) = 0;
  // Draws what has been merged so far.
  virtual void Flush() = 0;
  // The state groups `groups` are about to change: merged draws that read them go to GL first.
  virtual void StateChanging(std::uint32_t groups) = 0;
  // GL state the device changed behind the renderer's back (framebuffer, viewport, scissor,
  // colour/depth/stencil masks for a clear): forget what the renderer believes is set.
  virtual void InvalidateGlState() = 0;
};

// Made while the device's GL context is current.
std::unique_ptr<Renderer> CreateRenderer();

// Buffers and declarations (made by the renderer's side, used by the device's Create calls).
Result CreateGlVertexBuffer(Device* device, std::uint32_t length, std::uint32_t usage,
                            std::uint32_t fvf, Pool pool, VertexBuffer*& buffer);
Result CreateGlIndexBuffer(Device* device, std::uint32_t length, std::uint32_t usage,
                           Format format, Pool pool, IndexBuffer*& buffer);
Result CreateGlVertexDeclaration(Device* device, const VertexElement* elements,
                                 VertexDeclaration*& declaration);

// State blocks capture from and apply to a device through its Set/Get calls.
Result CreateDeviceStateBlock(Device* device, StateBlockType type, StateBlock*& block);
// Recording: between BeginStateBlock and EndStateBlock the device notes each state it sets.
// (Opaque; its virtual destructor lets the device hold one without seeing its contents.)
class StateRecorder {
 public:
  virtual ~StateRecorder() = default;
};
std::unique_ptr<StateRecorder> BeginRecording(Device* device);
void RecordRenderState(StateRecorder& recorder, RenderStateType state);
void RecordStageState(StateRecorder& recorder, std::uint32_t stage, TextureStageStateType type);
void RecordSamplerState(StateRecorder& recorder, std::uint32_t sampler, SamplerStateType type);
void RecordTransform(StateRecorder& recorder, TransformType type);
enum class OtherState : std::uint8_t {
  Viewport, Scissor, Material, Lights, ClipPlanes, Textures, VertexFormat, Streams,
  StreamFrequencies, Indices, VertexShader, PixelShader, VertexConstants, PixelConstants, Count
};
void RecordOther(StateRecorder& recorder, OtherState state);
Result EndRecording(std::unique_ptr<StateRecorder> recorder, StateBlock*& block);

// The GL names behind textures the device made (implemented with the textures).
struct GlTextureBinding {
  std::uint32_t target = 0;  // GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP or GL_TEXTURE_3D
  std::uint32_t name = 0;
  bool hasAlpha = true;      // formats without alpha sample alpha as 1
  bool isLuminance = false;  // L8/A8L8: sample luminance into rgb
  bool isAlphaOnly = false;  // A8: rgb sample as 0
};
GlTextureBinding BindingOf(BaseTexture* texture);

}  // namespace vanta::gpu
