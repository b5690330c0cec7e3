// The state a new device starts with: every render, texture-stage and sampler state at its
// documented default, identity transforms; and which render states carry floats.
#include "platform/gpu/device_state.h"

#include <bit>

namespace vanta::gpu {
namespace {

// Codes in the render-state range that gpu.h does not name but a device still stores.
constexpr RenderStateType kMinTessellationLevel = 178, kMaxTessellationLevel = 179,
                          kAdaptiveTessX = 180, kAdaptiveTessZ = 182,
                          kAdaptiveTessW = 183;
constexpr std::uint32_t kDegreeLinear = 1, kDegreeCubic = 3;
constexpr std::uint32_t kDefaultDisplacementMapOffset = 256;

std::uint32_t FloatBits(float value) { return std::bit_cast<std::uint32_t>(value); }

const Matrix kIdentity{};

}  // namespace

bool IsFloatRenderState(RenderStateType state) {
  switch (state) {
    case rs::FogStart: case rs::FogEnd: case rs::FogDensity: case rs::PointSize:
    case rs::PointSizeMin: case rs::PointScaleA: case rs::PointScaleB: case rs::PointScaleC:
    case rs::PointSizeMax: case rs::TweenFactor: case rs::SlopeScaleDepthBias:
    case rs::DepthBias: case kMinTessellationLevel: case kMaxTessellationLevel:
      return true;
    default:
      return state >= kAdaptiveTessX && state <= kAdaptiveTessW;
  }
}

std::uint32_t DefaultRenderState(RenderStateType state) {
  switch (state) {
    case rs::ZEnable: return zb::True;
    case rs::FillMode: return fill::Solid;
    case rs::ShadeMode: return shade::Gouraud;
    case rs::ZWriteEnable: return 1;
    case rs::LastPixel: return 1;
    case rs::SrcBlend: return blend::One;
    case rs::DestBlend: return blend::Zero;
    case rs::CullMode: return cull::CCW;
    case rs::ZFunc: return cmp::LessEqual;
    case rs::AlphaFunc: return cmp::Always;
    case rs::FogEnd: return FloatBits(1.0f);
    case rs::FogDensity: return FloatBits(1.0f);
    case rs::StencilFail: case rs::StencilZFail: case rs::StencilPass:
    case rs::CcwStencilFail: case rs::CcwStencilZFail: case rs::CcwStencilPass:
      return stencilop::Keep;
    case rs::StencilFunc: case rs::CcwStencilFunc: return cmp::Always;
    case rs::StencilMask: case rs::StencilWriteMask: return 0xFFFFFFFFu;
    case rs::TextureFactor: return 0xFFFFFFFFu;
    case rs::Clipping: return 1;
    case rs::Lighting: return 1;
    case rs::ColorVertex: return 1;
    case rs::LocalViewer: return 1;
    case rs::DiffuseMaterialSource: return mcs::Color1;
    case rs::SpecularMaterialSource: return mcs::Color2;
    case rs::AmbientMaterialSource: case rs::EmissiveMaterialSource: return mcs::Material;
    case rs::PointSize: return FloatBits(1.0f);
    case rs::PointSizeMin: return FloatBits(1.0f);
    case rs::PointScaleA: return FloatBits(1.0f);
    case rs::MultisampleAntialias: return 1;
    case rs::MultisampleMask: return 0xFFFFFFFFu;
    case rs::PointSizeMax: return FloatBits(64.0f);
    case rs::ColorWriteEnable: case rs::ColorWriteEnable1: case rs::ColorWriteEnable2:
    case rs::ColorWriteEnable3:
      return 0xF;
    case rs::BlendOp: case rs::BlendOpAlpha: return blendop::Add;
    case rs::PositionDegree: return kDegreeCubic;
    case rs::NormalDegree: return kDegreeLinear;
    case kMinTessellationLevel: case kMaxTessellationLevel: return FloatBits(1.0f);
    case kAdaptiveTessZ: return FloatBits(1.0f);
    case rs::BlendFactor: return 0xFFFFFFFFu;
    case rs::SrcBlendAlpha: return blend::One;
    case rs::DestBlendAlpha: return blend::Zero;
    default: return 0;  // FALSE, 0, 0.0f or a NONE/DISABLE code
  }
}

// The slot of a transform type in a state, const or not.
template <typename State>
auto* SlotOf(State& state, TransformType type) {
  using Slot = decltype(&state.view);
  if (type == ts::View) return &state.view;
  if (type == ts::Projection) return &state.projection;
  if (type >= ts::Texture0 && type < ts::Texture(MaxTextureStages))
    return &state.textureTransforms[type - ts::Texture0];
  if (type >= ts::World0 && type < ts::World(MaxWorldMatrices))
    return &state.worlds[type - ts::World0];
  return Slot{nullptr};
}

Matrix* DeviceState::TransformSlot(TransformType type) { return SlotOf(*this, type); }

const Matrix& DeviceState::Transform(TransformType type) const {
  const Matrix* slot = SlotOf(*this, type);
  return slot ? *slot : kIdentity;
}

DeviceState DefaultDeviceState() {
  DeviceState state;
  for (RenderStateType code = 0; code < rs::Count; ++code) {
    state.renderStates[code] = DefaultRenderState(code);
  }
  for (int stage = 0; stage < MaxTextureStages; ++stage) {
    auto& s = state.stageStates[stage];
    s[tss::ColorOp] = stage == 0 ? top::Modulate : top::Disable;
    s[tss::AlphaOp] = stage == 0 ? top::SelectArg1 : top::Disable;
    s[tss::ColorArg1] = s[tss::AlphaArg1] = ta::Texture;
    s[tss::ColorArg2] = s[tss::AlphaArg2] = ta::Current;
    s[tss::ColorArg0] = s[tss::AlphaArg0] = s[tss::ResultArg] = ta::Current;
    s[tss::TexCoordIndex] = static_cast<std::uint32_t>(stage);
    s[tss::TextureTransformFlags] = ttff::Disable;
  }
  for (auto& sampler : state.samplerStates) {
    sampler[ss::AddressU] = sampler[ss::AddressV] = sampler[ss::AddressW] = taddress::Wrap;
    sampler[ss::MagFilter] = sampler[ss::MinFilter] = tfilter::Point;
    sampler[ss::MipFilter] = tfilter::None;
    sampler[ss::MaxAnisotropy] = 1;
    sampler[ss::DMapOffset] = kDefaultDisplacementMapOffset;
  }
  return state;
}

}  // namespace vanta::gpu
