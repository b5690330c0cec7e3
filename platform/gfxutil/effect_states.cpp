// The names of effect states and of their values (see effect_states.h), with the device's codes.
#include "platform/gfxutil/effect_states.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gfxutil/effect_tokens.h"
#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {
namespace {

// Families of value names; a state takes the names of one family.
enum Values : std::uint8_t { Plain, Compare, Blend, BlendOp, Cull, Fill, Shade, StencilOp, Fog,
                             // The order must match kFamilies, because each value is an index into
                             // it. Plain, at 0, maps to its empty entry.
                             ZBuffer, Address, Filter, TextureOp, TextureArg, ColourSource };

// A value name and the code EffectStateValue returns for it.
struct Name {
  const char* name;
  std::uint32_t value;
};

// Names are compared without case. The same name can carry different codes in different families:
// "Zero" is 1 for blend states and 2 for stencil operations.
constexpr Name kCompare[] = {{"Never", 1}, {"Less", 2}, {"Equal", 3}, {"LessEqual", 4}, {"Greater", 5},
                             {"NotEqual", 6}, {"GreaterEqual", 7}, {"Always", 8}};
constexpr Name kBlend[] = {{"Zero", 1}, {"One", 2}, {"SrcColor", 3}, {"InvSrcColor", 4}, {"SrcAlpha", 5},
                           {"InvSrcAlpha", 6}, {"DestAlpha", 7}, {"InvDestAlpha", 8}, {"DestColor", 9},
                           {"InvDestColor", 10}, {"SrcAlphaSat", 11}, {"BothSrcAlpha", 12},
                           {"BothInvSrcAlpha", 13}, {"BlendFactor", 14}, {"InvBlendFactor", 15}};
constexpr Name kBlendOp[] = {{"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5}};
constexpr Name kCull[] = {{"None", 1}, {"CW", 2}, {"CCW", 3}};
constexpr Name kFill[] = {{"Point", 1}, {"Wireframe", 2}, {"Solid", 3}};
constexpr Name kShade[] = {{"Flat", 1}, {"Gouraud", 2}, {"Phong", 3}};
constexpr Name kStencilOp[] = {{"Keep", 1}, {"Zero", 2}, {"Replace", 3}, {"IncrSat", 4}, {"DecrSat", 5},
                               {"Invert", 6}, {"Incr", 7}, {"Decr", 8}};
// Unlike most tables, the fog, filter, texture-argument and colour-source codes start at 0.
constexpr Name kFog[] = {{"None", 0}, {"Exp", 1}, {"Exp2", 2}, {"Linear", 3}};
// true and false are read before any table, so ZEnable needs only UseW here.
constexpr Name kZBuffer[] = {{"UseW", 2}};
constexpr Name kAddress[] = {{"Wrap", 1}, {"Mirror", 2}, {"Clamp", 3}, {"Border", 4}, {"MirrorOnce", 5}};
constexpr Name kFilter[] = {{"None", 0}, {"Point", 1}, {"Linear", 2}, {"Anisotropic", 3}};
constexpr Name kTextureOp[] = {
    {"Disable", 1}, {"SelectArg1", 2}, {"SelectArg2", 3}, {"Modulate", 4}, {"Modulate2x", 5},
    {"Modulate4x", 6}, {"Add", 7}, {"AddSigned", 8}, {"AddSigned2x", 9}, {"Subtract", 10},
    {"AddSmooth", 11}, {"BlendDiffuseAlpha", 12}, {"BlendTextureAlpha", 13}, {"BlendFactorAlpha", 14},
    {"BlendTextureAlphaPM", 15}, {"BlendCurrentAlpha", 16}, {"PreModulate", 17},
    {"ModulateAlphaAddColor", 18}, {"ModulateColorAddAlpha", 19}, {"ModulateInvAlphaAddColor", 20},
    {"ModulateInvColorAddAlpha", 21}, {"BumpEnvMap", 22}, {"BumpEnvMapLuminance", 23},
    {"DotProduct3", 24}, {"MultiplyAdd", 25}, {"Lerp", 26}};
constexpr Name kTextureArg[] = {{"Diffuse", 0}, {"Current", 1}, {"Texture", 2}, {"TFactor", 3},
                                {"Specular", 4}, {"Temp", 5}, {"Constant", 6}};
constexpr Name kColourSource[] = {{"Material", 0}, {"Color1", 1}, {"Color2", 2}};

// Pairs a table with its length, so families of different sizes fit in one array.
struct Family {
  const Name* names;
  std::size_t count;
};
// N is taken from the array's type, so a family's count always matches its table.
template <std::size_t N>
constexpr Family Of(const Name (&names)[N]) {
  return {names, N};
}
// Indexed by Values. Entry 0 has no names, so a Plain state matches only true, false or a number.
constexpr Family kFamilies[] = {{nullptr, 0}, Of(kCompare), Of(kBlend), Of(kBlendOp), Of(kCull),
                                Of(kFill), Of(kShade), Of(kStencilOp), Of(kFog), Of(kZBuffer),
                                Of(kAddress), Of(kFilter), Of(kTextureOp), Of(kTextureArg),
                                Of(kColourSource)};

// One row of kStates: the name written in effects, the kind of target, the device code and the
// family its values are read from.
struct StateName {
  const char* name;
  EffectStateTarget::Kind kind;
  std::uint32_t code;
  Values values;
};

using K = EffectStateTarget::Kind;
namespace rs = gpu::rs;
namespace ss = gpu::ss;
namespace tss = gpu::tss;

// Searched in order and without case by FindEffectState. Texture, VertexShader and PixelShader
// have code 0, because callers dispatch them by kind rather than by code.
constexpr StateName kStates[] = {
    {"ZEnable", K::Render, rs::ZEnable, ZBuffer}, {"FillMode", K::Render, rs::FillMode, Fill},
    {"ShadeMode", K::Render, rs::ShadeMode, Shade}, {"ZWriteEnable", K::Render, rs::ZWriteEnable, Plain},
    {"AlphaTestEnable", K::Render, rs::AlphaTestEnable, Plain}, {"LastPixel", K::Render, rs::LastPixel, Plain},
    {"SrcBlend", K::Render, rs::SrcBlend, Blend}, {"DestBlend", K::Render, rs::DestBlend, Blend},
    {"CullMode", K::Render, rs::CullMode, Cull}, {"ZFunc", K::Render, rs::ZFunc, Compare},
    {"AlphaRef", K::Render, rs::AlphaRef, Plain}, {"AlphaFunc", K::Render, rs::AlphaFunc, Compare},
    {"DitherEnable", K::Render, rs::DitherEnable, Plain},
    {"AlphaBlendEnable", K::Render, rs::AlphaBlendEnable, Plain}, {"FogEnable", K::Render, rs::FogEnable, Plain},
    {"SpecularEnable", K::Render, rs::SpecularEnable, Plain}, {"FogColor", K::Render, rs::FogColor, Plain},
    {"FogTableMode", K::Render, rs::FogTableMode, Fog}, {"FogStart", K::Render, rs::FogStart, Plain},
    {"FogEnd", K::Render, rs::FogEnd, Plain}, {"FogDensity", K::Render, rs::FogDensity, Plain},
    {"RangeFogEnable", K::Render, rs::RangeFogEnable, Plain}, {"StencilEnable", K::Render, rs::StencilEnable, Plain},
    {"StencilFail", K::Render, rs::StencilFail, StencilOp}, {"StencilZFail", K::Render, rs::StencilZFail, StencilOp},
    {"StencilPass", K::Render, rs::StencilPass, StencilOp}, {"StencilFunc", K::Render, rs::StencilFunc, Compare},
    {"StencilRef", K::Render, rs::StencilRef, Plain}, {"StencilMask", K::Render, rs::StencilMask, Plain},
    {"StencilWriteMask", K::Render, rs::StencilWriteMask, Plain},
    {"TextureFactor", K::Render, rs::TextureFactor, Plain}, {"Wrap0", K::Render, rs::Wrap0, Plain},
    {"Clipping", K::Render, rs::Clipping, Plain}, {"Lighting", K::Render, rs::Lighting, Plain},
    {"Ambient", K::Render, rs::Ambient, Plain}, {"FogVertexMode", K::Render, rs::FogVertexMode, Fog},
    {"ColorVertex", K::Render, rs::ColorVertex, Plain}, {"LocalViewer", K::Render, rs::LocalViewer, Plain},
    {"NormalizeNormals", K::Render, rs::NormalizeNormals, Plain},
    {"DiffuseMaterialSource", K::Render, rs::DiffuseMaterialSource, ColourSource},
    {"SpecularMaterialSource", K::Render, rs::SpecularMaterialSource, ColourSource},
    {"AmbientMaterialSource", K::Render, rs::AmbientMaterialSource, ColourSource},
    {"EmissiveMaterialSource", K::Render, rs::EmissiveMaterialSource, ColourSource},
    {"ClipPlaneEnable", K::Render, rs::ClipPlaneEnable, Plain}, {"PointSize", K::Render, rs::PointSize, Plain},
    {"PointSpriteEnable", K::Render, rs::PointSpriteEnable, Plain},
    {"ColorWriteEnable", K::Render, rs::ColorWriteEnable, Plain}, {"BlendOp", K::Render, rs::BlendOp, BlendOp},
    {"ScissorTestEnable", K::Render, rs::ScissorTestEnable, Plain},
    {"SlopeScaleDepthBias", K::Render, rs::SlopeScaleDepthBias, Plain},
    {"TwoSidedStencilMode", K::Render, rs::TwoSidedStencilMode, Plain},
    {"CCW_StencilFail", K::Render, rs::CcwStencilFail, StencilOp},
    {"CCW_StencilZFail", K::Render, rs::CcwStencilZFail, StencilOp},
    {"CCW_StencilPass", K::Render, rs::CcwStencilPass, StencilOp},
    {"CCW_StencilFunc", K::Render, rs::CcwStencilFunc, Compare}, {"BlendFactor", K::Render, rs::BlendFactor, Plain},
    {"SRGBWriteEnable", K::Render, rs::SrgbWriteEnable, Plain}, {"DepthBias", K::Render, rs::DepthBias, Plain},
    {"SeparateAlphaBlendEnable", K::Render, rs::SeparateAlphaBlendEnable, Plain},
    {"SrcBlendAlpha", K::Render, rs::SrcBlendAlpha, Blend}, {"DestBlendAlpha", K::Render, rs::DestBlendAlpha, Blend},
    {"BlendOpAlpha", K::Render, rs::BlendOpAlpha, BlendOp},
    {"AddressU", K::Sampler, ss::AddressU, Address}, {"AddressV", K::Sampler, ss::AddressV, Address},
    {"AddressW", K::Sampler, ss::AddressW, Address}, {"BorderColor", K::Sampler, ss::BorderColor, Plain},
    {"MagFilter", K::Sampler, ss::MagFilter, Filter}, {"MinFilter", K::Sampler, ss::MinFilter, Filter},
    {"MipFilter", K::Sampler, ss::MipFilter, Filter}, {"MipMapLodBias", K::Sampler, ss::MipMapLodBias, Plain},
    {"MaxMipLevel", K::Sampler, ss::MaxMipLevel, Plain}, {"MaxAnisotropy", K::Sampler, ss::MaxAnisotropy, Plain},
    {"SRGBTexture", K::Sampler, ss::SrgbTexture, Plain},
    {"ColorOp", K::Stage, tss::ColorOp, TextureOp}, {"ColorArg0", K::Stage, tss::ColorArg0, TextureArg},
    {"ColorArg1", K::Stage, tss::ColorArg1, TextureArg}, {"ColorArg2", K::Stage, tss::ColorArg2, TextureArg},
    {"AlphaOp", K::Stage, tss::AlphaOp, TextureOp}, {"AlphaArg0", K::Stage, tss::AlphaArg0, TextureArg},
    {"AlphaArg1", K::Stage, tss::AlphaArg1, TextureArg}, {"AlphaArg2", K::Stage, tss::AlphaArg2, TextureArg},
    {"ResultArg", K::Stage, tss::ResultArg, TextureArg}, {"TexCoordIndex", K::Stage, tss::TexCoordIndex, Plain},
    {"TextureTransformFlags", K::Stage, tss::TextureTransformFlags, Plain},
    {"Texture", K::Texture, 0, Plain}, {"VertexShader", K::VertexShader, 0, Plain},
    {"PixelShader", K::PixelShader, 0, Plain},
};

}  // namespace

// Returns the first entry whose name matches without case, or nothing for an unknown name.
std::optional<EffectStateTarget> FindEffectState(std::string_view name) {
  for (const StateName& s : kStates) {
    if (!EqualsNoCase(name, s.name)) continue;
    EffectStateTarget target;
    target.kind = s.kind;
    target.code = s.code;
    target.values = s.values;
    // Render states ask the device which codes hold floats. Among sampler states only
    // MipMapLodBias does, and texture-stage, texture and shader states never do.
    target.floatValue = s.kind == K::Render ? gpu::IsFloatRenderState(s.code)
                                            : s.kind == K::Sampler && s.code == ss::MipMapLodBias;
    return target;
  }
  return std::nullopt;
}

// Tries true and false, then the state's family of names, then a number. Only spaces are trimmed,
// not tabs. A reference such as "<x>" fails every step, which lets ReadState fall back to a
// parameter.
std::optional<std::uint32_t> EffectStateValue(const EffectStateTarget& state, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // An empty value is never a literal.
  if (text.empty()) return std::nullopt;
  // true and false are accepted for every state, whatever its family.
  if (EqualsNoCase(text, "true")) return 1u;
  if (EqualsNoCase(text, "false")) return 0u;
  // A Plain state gets the empty family and goes straight to the number.
  const Family& family = kFamilies[state.values];
  for (std::size_t i = 0; i < family.count; ++i)
    if (EqualsNoCase(text, family.names[i].name)) return family.names[i].value;
  const std::string literal(text);
  char* end = nullptr;
  // A float state keeps the float's bits, so "1.0" gives 0x3F800000.
  if (state.floatValue) {
    const float value = std::strtof(literal.c_str(), &end);
    // Text on which strtof reads no number at all is not a literal.
    if (end == literal.c_str()) return std::nullopt;
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
  }
  // Base 0 accepts decimal, hex and octal, so "0xFF" is 255 and "010" is 8. The cast keeps the low
  // 32 bits, so "-1" gives 0xFFFFFFFF.
  const long long value = std::strtoll(literal.c_str(), &end, 0);
  if (end == literal.c_str()) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace vanta::gfxutil
