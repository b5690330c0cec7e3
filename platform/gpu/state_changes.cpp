#include "platform/gpu/state_changes.h"

namespace vanta::gpu {

std::uint32_t RenderStateChanges(RenderStateType state) {
  switch (state) {
    case rs::ZEnable: case rs::FillMode: case rs::ZWriteEnable: case rs::SrcBlend:
    case rs::DestBlend: case rs::CullMode: case rs::ZFunc: case rs::DitherEnable:
    case rs::AlphaBlendEnable: case rs::StencilEnable: case rs::StencilFail:
    case rs::StencilZFail: case rs::StencilPass: case rs::StencilFunc: case rs::StencilRef:
    case rs::StencilMask: case rs::StencilWriteMask: case rs::ColorWriteEnable:
    case rs::BlendOp: case rs::ScissorTestEnable: case rs::SlopeScaleDepthBias:
    case rs::TwoSidedStencilMode: case rs::CcwStencilFail: case rs::CcwStencilZFail:
    case rs::CcwStencilPass: case rs::CcwStencilFunc: case rs::BlendFactor: case rs::DepthBias:
    case rs::SeparateAlphaBlendEnable: case rs::SrcBlendAlpha: case rs::DestBlendAlpha:
    case rs::BlendOpAlpha:
      return change::Raster;
    case rs::TextureFactor: case rs::FogColor: case rs::FogStart: case rs::FogEnd:
    case rs::FogDensity: case rs::AlphaRef: case rs::PointSize: case rs::PointSizeMin:
    case rs::PointSizeMax: case rs::PointScaleA: case rs::PointScaleB: case rs::PointScaleC:
      return change::Values;
    case rs::Ambient:
      return change::Lighting;
    case rs::ShadeMode: case rs::SpecularEnable: case rs::FogEnable: case rs::FogTableMode:
    case rs::FogVertexMode: case rs::RangeFogEnable: case rs::AlphaTestEnable:
    case rs::AlphaFunc: case rs::PointScaleEnable: case rs::PointSpriteEnable:
      return change::Program;
    case rs::Lighting: case rs::ColorVertex: case rs::LocalViewer: case rs::NormalizeNormals:
    case rs::DiffuseMaterialSource: case rs::SpecularMaterialSource:
    case rs::AmbientMaterialSource: case rs::EmissiveMaterialSource: case rs::VertexBlend:
    case rs::IndexedVertexBlendEnable: case rs::TweenFactor:
      return change::Program | change::Lighting;
    case rs::ClipPlaneEnable:
      return change::Program | change::ClipPlanes | change::Raster;  // GL's clip distances too
    case rs::LastPixel: case rs::MultisampleAntialias: case rs::MultisampleMask:
    case rs::DebugMonitorToken: case rs::PatchEdgeStyle: case rs::PositionDegree:
    case rs::NormalDegree: case rs::AntialiasedLineEnable: case rs::ColorWriteEnable1:
    case rs::ColorWriteEnable2: case rs::ColorWriteEnable3: case rs::SrgbWriteEnable:
    case rs::Wrap0: case rs::Clipping:
      return 0;  // kept, not drawn with
    default:
      // Any other code the renderer might read.
      return change::Program | change::Values | change::Lighting | change::ClipPlanes;
  }
}

std::uint32_t StageStateChanges(TextureStageStateType type) {
  switch (type) {
    case tss::Constant: case tss::BumpEnvMat00: case tss::BumpEnvMat01: case tss::BumpEnvMat10:
    case tss::BumpEnvMat11: case tss::BumpEnvLScale: case tss::BumpEnvLOffset:
      return change::Values;
    default:
      return change::Program;
  }
}

std::uint32_t TransformChanges(TransformType type) {
  if (type == ts::World(0)) return change::World;
  if (type > ts::World(0)) return change::BlendMatrices;
  if (type >= ts::Texture0) return change::TextureTransforms;
  // Lights and clip planes are kept in camera space; table fog follows the projection's kind.
  return change::ViewProjection | change::Lighting | change::ClipPlanes | change::Program;
}

}  // namespace vanta::gpu
