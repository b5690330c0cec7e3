// Program keys (see shader_generator.h): which parts of the state a draw's shaders depend on.
//
// Stages run up to the first disabled colour operation. As the reference rasteriser does, a
// stage whose colour operation reads Arg1 = TEXTURE while no texture is set ends the stages
// there; any other read of a missing texture gives opaque black.
#include "platform/gpu/shader_generator.h"

#include <epoxy/gl.h>

#include <cstring>
#include <type_traits>

#include "platform/gpu/shader_generator_ops.h"
#include "platform/gpu/shader_generator_vertex_parts.h"

namespace vanta::gpu {

static_assert(std::has_unique_object_representations_v<ProgramKey>,
              "program keys hash and compare as memory: no padding");

std::size_t ProgramKeyHash::operator()(const ProgramKey& key) const {
  unsigned char bytes[sizeof key];
  std::memcpy(bytes, &key, sizeof key);
  std::size_t hash = 1469598103934665603ull;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

std::string AttributeName(std::uint32_t location) {
  switch (location) {
    case attribute::Position: return "a_position";
    case attribute::BlendWeight: return "a_blendWeight";
    case attribute::BlendIndices: return "a_blendIndices";
    case attribute::Normal: return "a_normal";
    case attribute::PSize: return "a_pointSize";
    case attribute::Diffuse: return "a_diffuse";
    case attribute::Specular: return "a_specular";
    default: return "a_texCoord" + std::to_string(location - attribute::TexCoord0);
  }
}

namespace {

constexpr TextureStageStateType kColourArgStates[3] = {tss::ColorArg0, tss::ColorArg1,
                                                       tss::ColorArg2};
constexpr TextureStageStateType kAlphaArgStates[3] = {tss::AlphaArg0, tss::AlphaArg1,
                                                      tss::AlphaArg2};
constexpr std::uint8_t kArgumentBits = ta::SelectMask | ta::Complement | ta::AlphaReplicate;

// The op's arguments as they matter: the ones it reads, the others left 0.
void StoreArguments(std::uint32_t op, const std::array<std::uint32_t, tss::Count>& s,
                    const TextureStageStateType (&states)[3], std::uint8_t (&out)[3]) {
  for (int i = 0; i < 3; ++i) {
    out[i] = OpReadsArgument(op, i) ? static_cast<std::uint8_t>(s[states[i]] & kArgumentBits) : 0;
  }
}

bool ArgumentsReadTexture(std::uint8_t op, const std::uint8_t (&args)[3]) {
  for (int i = 0; i < 3; ++i) {
    if (OpReadsArgument(op, i) && (args[i] & ta::SelectMask) == ta::Texture) return true;
  }
  return false;
}

bool StageSamples(const StageKey& k) {
  return ArgumentsReadTexture(k.colourOp, k.colourArg) ||
         ArgumentsReadTexture(k.alphaOp, k.alphaArg) || OpReadsTextureAlpha(k.colourOp) ||
         OpReadsTextureAlpha(k.alphaOp) || IsBumpOp(k.colourOp);
}

TextureKind KindOf(const GlTextureBinding& binding) {
  switch (binding.target) {
    case GL_TEXTURE_CUBE_MAP: return TextureKind::Cube;
    case GL_TEXTURE_3D: return TextureKind::Volume;
    default: return TextureKind::Flat;
  }
}

TextureSwizzle SwizzleOf(const GlTextureBinding& binding) {
  if (binding.isAlphaOnly) return TextureSwizzle::AlphaOnly;
  if (binding.isLuminance) {
    return binding.hasAlpha ? TextureSwizzle::LuminanceAlpha : TextureSwizzle::Luminance;
  }
  return binding.hasAlpha ? TextureSwizzle::Rgba : TextureSwizzle::Opaque;
}

int StoreStages(const DeviceState& state,
                const std::array<GlTextureBinding, MaxTextureStages>& textures, ProgramKey& key) {
  int count = 0;
  for (; count < MaxTextureStages; ++count) {
    const auto& s = state.stageStates[count];
    const std::uint32_t colourOp = s[tss::ColorOp];
    if (!IsKnownOp(colourOp) || colourOp == top::Disable) break;
    const bool hasTexture = textures[count].name != 0;
    if (!hasTexture && OpReadsArgument(colourOp, 1) &&
        (s[tss::ColorArg1] & ta::SelectMask) == ta::Texture) {
      break;
    }
    StageKey& k = key.stages[count];
    k.colourOp = static_cast<std::uint8_t>(colourOp);
    StoreArguments(colourOp, s, kColourArgStates, k.colourArg);
    const std::uint32_t alphaOp = s[tss::AlphaOp];
    if (IsKnownOp(alphaOp) && alphaOp != top::Disable) {  // otherwise alpha passes through
      k.alphaOp = static_cast<std::uint8_t>(alphaOp);
      StoreArguments(alphaOp, s, kAlphaArgStates, k.alphaArg);
    }
    k.resultToTemp = (s[tss::ResultArg] & ta::SelectMask) == ta::Temp;
  }
  return count;
}

void StoreTextures(const DeviceState& state, const VertexLayout& layout,
                   const std::array<GlTextureBinding, MaxTextureStages>& textures,
                   ProgramKey& key) {
  for (int n = 0; n < MaxTextureStages; ++n) {
    StageKey& k = key.stages[n];
    const bool premodulatedByPrevious =
        n > 0 && n <= key.stageCount && (key.stages[n - 1].colourOp == top::PreModulate ||
                                         key.stages[n - 1].alphaOp == top::PreModulate);
    const bool samples = (n < key.stageCount && StageSamples(k)) || premodulatedByPrevious;
    // A pixel shader object reads every stage's coordinates, textured or not.
    if (!samples && !key.pixelShaderBound) continue;
    const GlTextureBinding& binding = textures[n];
    if (samples) {
      k.texture = binding.name == 0 ? TextureKind::Missing : KindOf(binding);
      k.swizzle = SwizzleOf(binding);
    }
    if (k.texture == TextureKind::Missing && !key.pixelShaderBound) continue;
    const auto& s = state.stageStates[n];
    // The high word asks for generated coordinates; the low word names a vertex's set.
    k.texGen = TexGenOf(s[tss::TexCoordIndex], layout);
    const std::uint32_t set = s[tss::TexCoordIndex] & 0xFFFF;
    if (k.texGen != TexGen::None) {
      k.texCoordComponents = GeneratedComponents(k.texGen);
    } else if (set < MaxTextureStages) {
      k.texCoordSet = static_cast<std::uint8_t>(set);
      k.texCoordComponents = layout.texCoordComponents[set];
    }
    const std::uint32_t flags = s[tss::TextureTransformFlags];
    const std::uint32_t count = flags & 0xFF;
    if (!layout.pretransformed && count >= ttff::Count1 && count <= ttff::Count4) {
      k.transformCount = static_cast<std::uint8_t>(count);
    }
    k.projected = (flags & ttff::Projected) != 0;
  }
}

bool IsFogFormula(std::uint32_t mode) { return mode >= fogmode::Exp && mode <= fogmode::Linear; }

void StoreFog(const DeviceState& state, const VertexLayout& layout, ProgramKey& key) {
  const auto& r = state.renderStates;
  if (!r[rs::FogEnable]) return;
  if (IsFogFormula(r[rs::FogTableMode])) {
    key.fog = FogKind::Table;
    key.fogFormula = static_cast<std::uint8_t>(r[rs::FogTableMode]);
    // A perspective projection fogs by eye distance (w), as w-buffer-capable hardware does.
    const Matrix& projection = state.Transform(ts::Projection);
    key.fogUsesW = !layout.pretransformed &&
                   (projection.m[2][3] != 0.0f || projection.m[3][3] != 1.0f);
  } else if (!layout.pretransformed && IsFogFormula(r[rs::FogVertexMode])) {
    key.fog = FogKind::Vertex;
    key.fogFormula = static_cast<std::uint8_t>(r[rs::FogVertexMode]);
    key.rangeFog = r[rs::RangeFogEnable] != 0;
  } else if (layout.hasSpecular) {
    // The vertex carries its fog factor; a vertex without a specular colour is not fogged.
    key.fog = FogKind::SpecularAlpha;
  }
}

}  // namespace

ProgramKey BuildProgramKey(const DeviceState& state, const VertexLayout& layout,
                           PrimitiveClass primitiveClass,
                           const std::array<GlTextureBinding, MaxTextureStages>& textures) {
  const auto& r = state.renderStates;
  ProgramKey key;
  key.pretransformed = layout.pretransformed;
  key.hasDiffuse = layout.hasDiffuse;
  key.hasSpecular = layout.hasSpecular;
  key.hasPSize = layout.hasPSize;
  key.flatShading = r[rs::ShadeMode] == shade::Flat;
  StoreFog(state, layout, key);
  if (r[rs::AlphaTestEnable] && r[rs::AlphaFunc] >= cmp::Never && r[rs::AlphaFunc] < cmp::Always) {
    key.alphaFunction = static_cast<std::uint8_t>(r[rs::AlphaFunc]);
  }
  key.points = primitiveClass == PrimitiveClass::Points;
  key.pointScale = key.points && !layout.pretransformed && r[rs::PointScaleEnable] != 0;
  key.pointSprite = key.points && r[rs::PointSpriteEnable] != 0;
  key.stageCount = static_cast<std::uint8_t>(StoreStages(state, textures, key));
  key.pixelShaderBound = state.pixelShader != nullptr;
  StoreTextures(state, layout, textures, key);
  StoreVertexPipeline(state, layout, key);
  key.specularAdd = r[rs::SpecularEnable] != 0 && (layout.hasSpecular || key.vertex.lighting);
  return key;
}

}  // namespace vanta::gpu
