// Fixed GL state (see renderer_gl_state.h). Unknown state values fall back to the default
// value's meaning, so a stray code never reaches GL as an invalid enum.
#include "platform/gpu/renderer_gl_state.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/gpu/renderer_values.h"

namespace vanta::gpu {
namespace {

GLenum GlCompare(std::uint32_t function, GLenum fallback) {
  switch (function) {
    case cmp::Never: return GL_NEVER;
    case cmp::Less: return GL_LESS;
    case cmp::Equal: return GL_EQUAL;
    case cmp::LessEqual: return GL_LEQUAL;
    case cmp::Greater: return GL_GREATER;
    case cmp::NotEqual: return GL_NOTEQUAL;
    case cmp::GreaterEqual: return GL_GEQUAL;
    case cmp::Always: return GL_ALWAYS;
    default: return fallback;
  }
}

GLenum GlBlendFactor(std::uint32_t factor, GLenum fallback) {
  switch (factor) {
    case blend::Zero: return GL_ZERO;
    case blend::One: return GL_ONE;
    case blend::SrcColor: return GL_SRC_COLOR;
    case blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend::SrcAlpha: return GL_SRC_ALPHA;
    case blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::DestAlpha: return GL_DST_ALPHA;
    case blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::DestColor: return GL_DST_COLOR;
    case blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    case blend::BlendFactor: return GL_CONSTANT_COLOR;
    case blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return fallback;
  }
}

// Source and destination factors; the "both" source factors set the destination too.
void BlendFactors(std::uint32_t source, std::uint32_t destination, std::uint32_t& glSource,
                  std::uint32_t& glDestination) {
  if (source == blend::BothSrcAlpha) {
    glSource = GL_SRC_ALPHA;
    glDestination = GL_ONE_MINUS_SRC_ALPHA;
  } else if (source == blend::BothInvSrcAlpha) {
    glSource = GL_ONE_MINUS_SRC_ALPHA;
    glDestination = GL_SRC_ALPHA;
  } else {
    glSource = GlBlendFactor(source, GL_ONE);
    glDestination = GlBlendFactor(destination, GL_ZERO);
  }
}

GLenum GlBlendEquation(std::uint32_t op) {
  switch (op) {
    case blendop::Subtract: return GL_FUNC_SUBTRACT;
    case blendop::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case blendop::Min: return GL_MIN;
    case blendop::Max: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

GLenum GlStencilOp(std::uint32_t op) {
  switch (op) {
    case stencilop::Zero: return GL_ZERO;
    case stencilop::Replace: return GL_REPLACE;
    case stencilop::IncrSat: return GL_INCR;
    case stencilop::DecrSat: return GL_DECR;
    case stencilop::Invert: return GL_INVERT;
    case stencilop::Incr: return GL_INCR_WRAP;
    case stencilop::Decr: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

RasterState::StencilFace StencilFaceOf(const DeviceState& state, RenderStateType function,
                                       RenderStateType fail, RenderStateType depthFail,
                                       RenderStateType pass) {
  const auto& r = state.renderStates;
  return {GlCompare(r[function], GL_ALWAYS), GlStencilOp(r[fail]), GlStencilOp(r[depthFail]),
          GlStencilOp(r[pass])};
}

void SetEnabled(GLenum capability, bool enabled) {
  if (enabled) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

}  // namespace

RasterState RasterStateFor(const DeviceState& state, const TargetInfo& target) {
  const auto& r = state.renderStates;
  RasterState s;
  const Viewport& v = state.viewport;
  s.viewport = {static_cast<std::int32_t>(v.x), static_cast<std::int32_t>(v.y),
                static_cast<std::int32_t>(v.width), static_cast<std::int32_t>(v.height), v.minZ,
                v.maxZ};

  s.scissor.enabled = r[rs::ScissorTestEnable] != 0;
  if (s.scissor.enabled) {
    const Rect& rect = state.scissor;
    s.scissor.x = rect.left;
    s.scissor.y = rect.top;
    s.scissor.width = std::max(0, rect.right - rect.left);
    s.scissor.height = std::max(0, rect.bottom - rect.top);
  }

  s.blend.enabled = r[rs::AlphaBlendEnable] != 0;
  if (s.blend.enabled) {
    BlendFactors(r[rs::SrcBlend], r[rs::DestBlend], s.blend.source, s.blend.destination);
    s.blend.equation = GlBlendEquation(r[rs::BlendOp]);
    if (r[rs::SeparateAlphaBlendEnable]) {
      BlendFactors(r[rs::SrcBlendAlpha], r[rs::DestBlendAlpha], s.blend.sourceAlpha,
                   s.blend.destinationAlpha);
      s.blend.equationAlpha = GlBlendEquation(r[rs::BlendOpAlpha]);
    } else {
      s.blend.sourceAlpha = s.blend.source;
      s.blend.destinationAlpha = s.blend.destination;
      s.blend.equationAlpha = s.blend.equation;
    }
    s.blend.factor = r[rs::BlendFactor];
  }

  s.depth.test = r[rs::ZEnable] != zb::False && target.hasDepth;
  if (s.depth.test) {
    s.depth.write = r[rs::ZWriteEnable] != 0;
    s.depth.function = GlCompare(r[rs::ZFunc], GL_LEQUAL);
  }

  s.stencil.test = r[rs::StencilEnable] != 0 && target.hasStencil;
  if (s.stencil.test) {
    s.stencil.front = StencilFaceOf(state, rs::StencilFunc, rs::StencilFail, rs::StencilZFail,
                                    rs::StencilPass);
    // Clockwise triangles are D3D's front faces and GL's front faces in the flipped frame.
    s.stencil.back = r[rs::TwoSidedStencilMode]
                         ? StencilFaceOf(state, rs::CcwStencilFunc, rs::CcwStencilFail,
                                         rs::CcwStencilZFail, rs::CcwStencilPass)
                         : s.stencil.front;
    // The reference keeps its low bits, as many as the format has (GL would clamp it instead).
    const int bits = target.stencilBits > 0 ? target.stencilBits : 8;
    s.stencil.reference = static_cast<std::int32_t>(r[rs::StencilRef] & ((1u << bits) - 1));
    s.stencil.readMask = r[rs::StencilMask];
    s.stencil.writeMask = r[rs::StencilWriteMask];
  }

  s.cull.enabled = r[rs::CullMode] != cull::None;
  if (s.cull.enabled) s.cull.face = r[rs::CullMode] == cull::CW ? GL_FRONT : GL_BACK;

  switch (r[rs::FillMode]) {
    case fill::Point: s.polygonMode = GL_POINT; break;
    case fill::Wireframe: s.polygonMode = GL_LINE; break;
    default: s.polygonMode = GL_FILL; break;
  }
  s.colourMask = r[rs::ColorWriteEnable] & 0xF;

  const float bias = RenderStateFloat(state, rs::DepthBias);
  const float slopeScale = RenderStateFloat(state, rs::SlopeScaleDepthBias);
  s.depthBias.enabled = bias != 0.0f || slopeScale != 0.0f;
  // The bias is a depth difference; slope scale multiplies the depth slope, as GL's factor does.
  if (s.depthBias.enabled) s.depthBias = {true, slopeScale, bias * target.depthBiasUnits};

  s.dither = r[rs::DitherEnable] != 0;
  s.clipPlanes = r[rs::ClipPlaneEnable] & ((1u << MaxClipPlanes) - 1);
  return s;
}

void GlStateCache::Apply(const RasterState& wanted) {
  const bool known = current_.has_value();
  const RasterState& had = known ? *current_ : wanted;

  if (!known || !(had.viewport == wanted.viewport)) {
    const auto& v = wanted.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    glDepthRange(v.minZ, v.maxZ);
  }
  if (!known || !(had.scissor == wanted.scissor)) {
    const auto& s = wanted.scissor;
    SetEnabled(GL_SCISSOR_TEST, s.enabled);
    if (s.enabled) glScissor(s.x, s.y, s.width, s.height);
  }
  if (!known || !(had.blend == wanted.blend)) {
    const auto& b = wanted.blend;
    SetEnabled(GL_BLEND, b.enabled);
    if (b.enabled) {
      glBlendFuncSeparate(b.source, b.destination, b.sourceAlpha, b.destinationAlpha);
      glBlendEquationSeparate(b.equation, b.equationAlpha);
      const auto colour = ColourOf(b.factor);
      glBlendColor(colour[0], colour[1], colour[2], colour[3]);
    }
  }
  if (!known || !(had.depth == wanted.depth)) {
    const auto& d = wanted.depth;
    SetEnabled(GL_DEPTH_TEST, d.test);
    if (d.test) glDepthFunc(d.function);
    glDepthMask(d.write ? GL_TRUE : GL_FALSE);
  }
  if (!known || !(had.stencil == wanted.stencil)) {
    const auto& s = wanted.stencil;
    SetEnabled(GL_STENCIL_TEST, s.test);
    if (s.test) {
      glStencilFuncSeparate(GL_FRONT, s.front.function, s.reference, s.readMask);
      glStencilFuncSeparate(GL_BACK, s.back.function, s.reference, s.readMask);
      glStencilOpSeparate(GL_FRONT, s.front.fail, s.front.depthFail, s.front.pass);
      glStencilOpSeparate(GL_BACK, s.back.fail, s.back.depthFail, s.back.pass);
    }
    glStencilMask(s.test ? s.writeMask : 0);
  }
  if (!known || !(had.cull == wanted.cull)) {
    SetEnabled(GL_CULL_FACE, wanted.cull.enabled);
    if (wanted.cull.enabled) glCullFace(wanted.cull.face);
  }
  if (!known || had.polygonMode != wanted.polygonMode) {
    glPolygonMode(GL_FRONT_AND_BACK, wanted.polygonMode);
  }
  if (!known || had.colourMask != wanted.colourMask) {
    const std::uint32_t m = wanted.colourMask;
    glColorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
  }
  if (!known || !(had.depthBias == wanted.depthBias)) {
    const auto& b = wanted.depthBias;
    SetEnabled(GL_POLYGON_OFFSET_FILL, b.enabled);
    SetEnabled(GL_POLYGON_OFFSET_LINE, b.enabled);
    SetEnabled(GL_POLYGON_OFFSET_POINT, b.enabled);
    if (b.enabled) glPolygonOffset(b.slopeScale, b.units);
  }
  if (!known || had.dither != wanted.dither) SetEnabled(GL_DITHER, wanted.dither);
  if (!known || had.clipPlanes != wanted.clipPlanes) {
    for (int n = 0; n < MaxClipPlanes; ++n) {
      SetEnabled(GL_CLIP_DISTANCE0 + n, (wanted.clipPlanes & (1u << n)) != 0);
    }
  }
  current_ = wanted;
}

}  // namespace vanta::gpu
