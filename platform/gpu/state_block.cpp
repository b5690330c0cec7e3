// State blocks: a selection of device states and their captured values. Capture reads them with
// the device's Get calls and Apply writes them with its Set calls, so the device keeps its
// references and any recording right. The three predefined selections follow the published
// lists of pixel and vertex state; a recorded block selects what was set between
// BeginStateBlock and EndStateBlock and captures those states' values at the end (the device
// applies each state as it is set while recording).
//
// Resources a block captured (textures, vertex buffers, the index buffer, a declaration) hold a
// reference for as long as the block keeps them.
#include <array>
#include <bitset>
#include <map>
#include <set>

#include "platform/gpu/renderer.h"

namespace vanta::gpu {
namespace {

// Render-state codes gpu.h does not name.
constexpr RenderStateType kWrap1To7[] = {129, 130, 131, 132, 133, 134, 135};
constexpr RenderStateType kWrap8To15[] = {198, 199, 200, 201, 202, 203, 204, 205};
constexpr RenderStateType kTessellation[] = {178, 179, 180, 181, 182, 183, 184};

constexpr RenderStateType kPixelRenderStates[] = {
    rs::ZEnable, rs::SpecularEnable, rs::FillMode, rs::ShadeMode, rs::ZWriteEnable,
    rs::AlphaTestEnable, rs::LastPixel, rs::SrcBlend, rs::DestBlend, rs::ZFunc, rs::AlphaRef,
    rs::AlphaFunc, rs::DitherEnable, rs::FogStart, rs::FogEnd, rs::FogDensity,
    rs::AlphaBlendEnable, rs::DepthBias, rs::StencilEnable, rs::StencilFail, rs::StencilZFail,
    rs::StencilPass, rs::StencilFunc, rs::StencilRef, rs::StencilMask, rs::StencilWriteMask,
    rs::TextureFactor, rs::Wrap0, rs::LocalViewer, rs::EmissiveMaterialSource,
    rs::AmbientMaterialSource, rs::DiffuseMaterialSource, rs::SpecularMaterialSource,
    rs::ColorWriteEnable, rs::BlendOp, rs::ScissorTestEnable, rs::SlopeScaleDepthBias,
    rs::AntialiasedLineEnable, rs::TwoSidedStencilMode, rs::CcwStencilFail,
    rs::CcwStencilZFail, rs::CcwStencilPass, rs::CcwStencilFunc, rs::ColorWriteEnable1,
    rs::ColorWriteEnable2, rs::ColorWriteEnable3, rs::BlendFactor, rs::SrgbWriteEnable,
    rs::SeparateAlphaBlendEnable, rs::SrcBlendAlpha, rs::DestBlendAlpha, rs::BlendOpAlpha};

constexpr RenderStateType kVertexRenderStates[] = {
    rs::CullMode, rs::FogColor, rs::FogTableMode, rs::FogStart, rs::FogEnd, rs::FogDensity,
    rs::RangeFogEnable, rs::Ambient, rs::ColorVertex, rs::FogVertexMode, rs::Clipping,
    rs::Lighting, rs::LocalViewer, rs::EmissiveMaterialSource, rs::AmbientMaterialSource,
    rs::DiffuseMaterialSource, rs::SpecularMaterialSource, rs::VertexBlend, rs::ClipPlaneEnable,
    rs::PointSize, rs::PointSizeMin, rs::PointSpriteEnable, rs::PointScaleEnable,
    rs::PointScaleA, rs::PointScaleB, rs::PointScaleC, rs::MultisampleAntialias,
    rs::MultisampleMask, rs::PatchEdgeStyle, rs::PointSizeMax, rs::IndexedVertexBlendEnable,
    rs::TweenFactor, rs::PositionDegree, rs::NormalDegree};

// States in neither list that a full block still covers.
constexpr RenderStateType kOtherRenderStates[] = {rs::FogEnable, rs::NormalizeNormals,
                                                  rs::DebugMonitorToken};

constexpr TransformType kViewAndProjection[] = {ts::View, ts::Projection};

// A resource reference a Get call added, released when replaced or when the block goes.
template <typename T>
class Held {
 public:
  Held() = default;
  ~Held() { Reset(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  T* Get() const { return resource_; }
  // Lets go of the current reference and returns the slot a Get call fills.
  T*& Slot() {
    Reset();
    return resource_;
  }

 private:
  void Reset() {
    if (resource_) resource_->Release();
    resource_ = nullptr;
  }
  T* resource_ = nullptr;
};

struct Selection {
  std::bitset<rs::Count> renderStates;
  std::array<std::bitset<tss::Count>, MaxTextureStages> stageStates;
  std::array<std::bitset<ss::Count>, MaxSamplers> samplerStates;
  std::set<TransformType> transforms;
  std::bitset<static_cast<std::size_t>(OtherState::Count)> other;

  bool Has(OtherState state) const { return other.test(static_cast<std::size_t>(state)); }
  void Select(OtherState state) { other.set(static_cast<std::size_t>(state)); }
};

template <std::size_t N>
void SelectRenderStates(Selection& s, const RenderStateType (&states)[N]) {
  for (RenderStateType state : states) s.renderStates.set(state);
}

void SelectPixelState(Selection& s) {
  SelectRenderStates(s, kPixelRenderStates);
  SelectRenderStates(s, kWrap1To7);
  SelectRenderStates(s, kWrap8To15);
  for (auto& stage : s.stageStates) {
    for (TextureStageStateType type : {tss::ColorOp, tss::ColorArg1, tss::ColorArg2, tss::AlphaOp,
                                       tss::AlphaArg1, tss::AlphaArg2, tss::BumpEnvMat00,
                                       tss::BumpEnvMat01, tss::BumpEnvMat10, tss::BumpEnvMat11,
                                       tss::TexCoordIndex, tss::BumpEnvLScale,
                                       tss::BumpEnvLOffset, tss::TextureTransformFlags,
                                       tss::ColorArg0, tss::AlphaArg0, tss::ResultArg,
                                       tss::Constant}) {
      stage.set(type);
    }
  }
  for (auto& sampler : s.samplerStates) {
    for (SamplerStateType type = ss::AddressU; type <= ss::ElementIndex; ++type) sampler.set(type);
  }
  s.Select(OtherState::PixelShader);
  s.Select(OtherState::PixelConstants);
}

void SelectVertexState(Selection& s) {
  SelectRenderStates(s, kVertexRenderStates);
  SelectRenderStates(s, kTessellation);
  for (auto& stage : s.stageStates) {
    stage.set(tss::TexCoordIndex);
    stage.set(tss::TextureTransformFlags);
  }
  for (auto& sampler : s.samplerStates) sampler.set(ss::DMapOffset);
  for (OtherState other : {OtherState::Lights, OtherState::VertexFormat,
                           OtherState::StreamFrequencies, OtherState::VertexShader,
                           OtherState::VertexConstants})
    s.Select(other);
}

Selection SelectionOf(StateBlockType type) {
  Selection s;
  if (type == StateBlockType::PixelState || type == StateBlockType::All) SelectPixelState(s);
  if (type == StateBlockType::VertexState || type == StateBlockType::All) SelectVertexState(s);
  if (type == StateBlockType::All) {
    SelectRenderStates(s, kOtherRenderStates);
    for (TransformType t : kViewAndProjection) s.transforms.insert(t);
    for (int n = 0; n < MaxTextureStages; ++n) s.transforms.insert(ts::Texture(n));
    for (int n = 0; n < MaxWorldMatrices; ++n) s.transforms.insert(ts::World(n));
    s.other.set();
  }
  return s;
}

// Calls `render`, `stage` and `sampler` for each selected render, stage and sampler state.
template <typename Render, typename Stage, typename Sampler>
void VisitStates(const Selection& s, Render render, Stage stage, Sampler sampler) {
  for (RenderStateType state = 0; state < rs::Count; ++state) {
    if (s.renderStates[state]) render(state);
  }
  for (std::uint32_t n = 0; n < MaxTextureStages; ++n) {
    for (TextureStageStateType type = 0; type < tss::Count; ++type) {
      if (s.stageStates[n][type]) stage(n, type);
    }
  }
  for (std::uint32_t n = 0; n < MaxSamplers; ++n) {
    for (SamplerStateType type = 0; type < ss::Count; ++type) {
      if (s.samplerStates[n][type]) sampler(n, type);
    }
  }
}

class GlStateBlock final : public StateBlock {
 public:
  GlStateBlock(Device* device, Selection selection)
      : StateBlock(device), selection_(std::move(selection)) {}

  Result Capture() override;
  Result Apply() override;

 private:
  struct CapturedLight {
    bool set = false, enabled = false;
    Light light;
  };
  struct CapturedStream {
    Held<VertexBuffer> buffer;
    std::uint32_t offset = 0, stride = 0, frequency = 1;
  };

  Selection selection_;
  std::array<std::uint32_t, rs::Count> renderStates_{};
  std::array<std::array<std::uint32_t, tss::Count>, MaxTextureStages> stageStates_{};
  std::array<std::array<std::uint32_t, ss::Count>, MaxSamplers> samplerStates_{};
  std::map<TransformType, Matrix> transforms_;
  Viewport viewport_;
  Rect scissor_;
  Material material_;
  std::array<CapturedLight, MaxLights> lights_{};
  std::array<std::array<float, 4>, MaxClipPlanes> clipPlanes_{};
  std::array<Held<BaseTexture>, MaxSamplers> textures_{};
  Held<VertexDeclaration> declaration_;
  std::uint32_t fvf_ = 0;
  std::array<CapturedStream, MaxStreams> streams_{};
  Held<IndexBuffer> indices_;
  Held<VertexShader> vertexShader_;
  Held<PixelShader> pixelShader_;
  ShaderConstants<shaderconst::VertexFloats> vertexConstants_;
  ShaderConstants<shaderconst::PixelFloats> pixelConstants_;
};

// Reads or writes every constant register of a stage through the device's calls, whose
// argument order `call` takes: (start, values, count).
template <typename Constants, typename Floats, typename Ints, typename Bools>
void VisitConstants(Constants& c, Floats floats, Ints ints, Bools bools) {
  floats(0, c.floats[0].data(), static_cast<std::uint32_t>(c.floats.size()));
  ints(0, c.ints[0].data(), static_cast<std::uint32_t>(c.ints.size()));
  bools(0, c.bools.data(), static_cast<std::uint32_t>(c.bools.size()));
}

Result GlStateBlock::Capture() {
  Device& d = *device_;
  const Selection& s = selection_;
  VisitStates(
      s, [&](RenderStateType state) { d.GetRenderState(state, renderStates_[state]); },
      [&](std::uint32_t stage, TextureStageStateType type) {
        d.GetTextureStageState(stage, type, stageStates_[stage][type]);
      },
      [&](std::uint32_t sampler, SamplerStateType type) {
        d.GetSamplerState(sampler, type, samplerStates_[sampler][type]);
      });
  for (TransformType type : s.transforms) d.GetTransform(type, transforms_[type]);
  if (s.Has(OtherState::Viewport)) d.GetViewport(viewport_);
  if (s.Has(OtherState::Scissor)) d.GetScissorRect(scissor_);
  if (s.Has(OtherState::Material)) d.GetMaterial(material_);
  if (s.Has(OtherState::Lights)) {
    for (std::uint32_t i = 0; i < MaxLights; ++i) {
      CapturedLight& captured = lights_[i];
      captured.set = Succeeded(d.GetLight(i, captured.light));
      captured.enabled = false;
      if (captured.set) d.GetLightEnable(i, captured.enabled);
    }
  }
  if (s.Has(OtherState::ClipPlanes)) {
    for (std::uint32_t i = 0; i < MaxClipPlanes; ++i) d.GetClipPlane(i, clipPlanes_[i].data());
  }
  if (s.Has(OtherState::Textures)) {
    for (std::uint32_t i = 0; i < MaxSamplers; ++i) d.GetTexture(i, textures_[i].Slot());
  }
  if (s.Has(OtherState::VertexFormat)) {
    d.GetVertexDeclaration(declaration_.Slot());
    fvf_ = d.GetFVF();
  }
  for (std::uint32_t i = 0; i < MaxStreams; ++i) {
    CapturedStream& stream = streams_[i];
    if (s.Has(OtherState::Streams))
      d.GetStreamSource(i, stream.buffer.Slot(), stream.offset, stream.stride);
    if (s.Has(OtherState::StreamFrequencies)) d.GetStreamSourceFreq(i, stream.frequency);
  }
  if (s.Has(OtherState::Indices)) d.GetIndices(indices_.Slot());
  if (s.Has(OtherState::VertexShader)) d.GetVertexShader(vertexShader_.Slot());
  if (s.Has(OtherState::PixelShader)) d.GetPixelShader(pixelShader_.Slot());
  if (s.Has(OtherState::VertexConstants)) {
    VisitConstants(
        vertexConstants_, [&](auto... a) { d.GetVertexShaderConstantF(a...); },
        [&](auto... a) { d.GetVertexShaderConstantI(a...); },
        [&](auto... a) { d.GetVertexShaderConstantB(a...); });
  }
  if (s.Has(OtherState::PixelConstants)) {
    VisitConstants(
        pixelConstants_, [&](auto... a) { d.GetPixelShaderConstantF(a...); },
        [&](auto... a) { d.GetPixelShaderConstantI(a...); },
        [&](auto... a) { d.GetPixelShaderConstantB(a...); });
  }
  return Result::Ok;
}

Result GlStateBlock::Apply() {
  Device& d = *device_;
  const Selection& s = selection_;
  VisitStates(
      s, [&](RenderStateType state) { d.SetRenderState(state, renderStates_[state]); },
      [&](std::uint32_t stage, TextureStageStateType type) {
        d.SetTextureStageState(stage, type, stageStates_[stage][type]);
      },
      [&](std::uint32_t sampler, SamplerStateType type) {
        d.SetSamplerState(sampler, type, samplerStates_[sampler][type]);
      });
  for (const auto& [type, matrix] : transforms_) d.SetTransform(type, matrix);
  if (s.Has(OtherState::Viewport)) d.SetViewport(viewport_);
  if (s.Has(OtherState::Scissor)) d.SetScissorRect(scissor_);
  if (s.Has(OtherState::Material)) d.SetMaterial(material_);
  if (s.Has(OtherState::Lights)) {
    for (std::uint32_t i = 0; i < MaxLights; ++i) {
      if (!lights_[i].set) continue;
      d.SetLight(i, lights_[i].light);
      d.LightEnable(i, lights_[i].enabled);
    }
  }
  if (s.Has(OtherState::ClipPlanes)) {
    for (std::uint32_t i = 0; i < MaxClipPlanes; ++i) d.SetClipPlane(i, clipPlanes_[i].data());
  }
  if (s.Has(OtherState::Textures)) {
    for (std::uint32_t i = 0; i < MaxSamplers; ++i) d.SetTexture(i, textures_[i].Get());
  }
  if (s.Has(OtherState::VertexFormat)) {
    if (declaration_.Get()) {
      d.SetVertexDeclaration(declaration_.Get());
    } else {
      d.SetFVF(fvf_);
    }
  }
  for (std::uint32_t i = 0; i < MaxStreams; ++i) {
    const CapturedStream& stream = streams_[i];
    if (s.Has(OtherState::Streams))
      d.SetStreamSource(i, stream.buffer.Get(), stream.offset, stream.stride);
    if (s.Has(OtherState::StreamFrequencies)) d.SetStreamSourceFreq(i, stream.frequency);
  }
  if (s.Has(OtherState::Indices)) d.SetIndices(indices_.Get());
  if (s.Has(OtherState::VertexShader)) d.SetVertexShader(vertexShader_.Get());
  if (s.Has(OtherState::PixelShader)) d.SetPixelShader(pixelShader_.Get());
  if (s.Has(OtherState::VertexConstants)) {
    VisitConstants(
        vertexConstants_, [&](auto... a) { d.SetVertexShaderConstantF(a...); },
        [&](auto... a) { d.SetVertexShaderConstantI(a...); },
        [&](auto... a) { d.SetVertexShaderConstantB(a...); });
  }
  if (s.Has(OtherState::PixelConstants)) {
    VisitConstants(
        pixelConstants_, [&](auto... a) { d.SetPixelShaderConstantF(a...); },
        [&](auto... a) { d.SetPixelShaderConstantI(a...); },
        [&](auto... a) { d.SetPixelShaderConstantB(a...); });
  }
  return Result::Ok;
}

class Recorder final : public StateRecorder {
 public:
  explicit Recorder(Device* recordedDevice) : device(recordedDevice) {}
  Device* device;
  Selection selection;
};

Selection& SelectionOf(StateRecorder& recorder) { return static_cast<Recorder&>(recorder).selection; }

}  // namespace

Result CreateDeviceStateBlock(Device* device, StateBlockType type, StateBlock*& block) {
  block = nullptr;
  if (!device) return Result::InvalidCall;
  if (type != StateBlockType::All && type != StateBlockType::PixelState &&
      type != StateBlockType::VertexState) {
    return Result::InvalidCall;
  }
  auto* made = new GlStateBlock(device, SelectionOf(type));
  made->Capture();
  block = made;
  return Result::Ok;
}

std::unique_ptr<StateRecorder> BeginRecording(Device* device) {
  return std::make_unique<Recorder>(device);
}

void RecordRenderState(StateRecorder& recorder, RenderStateType state) {
  if (state < rs::Count) SelectionOf(recorder).renderStates.set(state);
}

void RecordStageState(StateRecorder& recorder, std::uint32_t stage, TextureStageStateType type) {
  if (stage < MaxTextureStages && type < tss::Count) SelectionOf(recorder).stageStates[stage].set(type);
}

void RecordSamplerState(StateRecorder& recorder, std::uint32_t sampler, SamplerStateType type) {
  if (sampler < MaxSamplers && type < ss::Count) SelectionOf(recorder).samplerStates[sampler].set(type);
}

void RecordTransform(StateRecorder& recorder, TransformType type) {
  SelectionOf(recorder).transforms.insert(type);
}

void RecordOther(StateRecorder& recorder, OtherState state) { SelectionOf(recorder).Select(state); }

Result EndRecording(std::unique_ptr<StateRecorder> recorder, StateBlock*& block) {
  block = nullptr;
  if (!recorder) return Result::InvalidCall;
  auto& recorded = static_cast<Recorder&>(*recorder);
  auto* made = new GlStateBlock(recorded.device, std::move(recorded.selection));
  made->Capture();
  block = made;
  return Result::Ok;
}

}  // namespace vanta::gpu
