// The generated fragment shader: texture samples (with the format's swizzle, projection and bump
// offsets), the texture stages with their current and temp registers, specular add, alpha test
// and fog.
#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/shader_generator.h"
#include "platform/gpu/shader_generator_ops.h"

namespace vanta::gpu {
namespace {

const char* SamplerType(TextureKind kind) {
  switch (kind) {
    case TextureKind::Cube: return "samplerCube";
    case TextureKind::Volume: return "sampler3D";
    default: return "sampler2D";
  }
}

std::string Declarations(const ProgramKey& key) {
  std::string s;
  for (int n = 0; n < MaxTextureStages; ++n) {
    const StageKey& stage = key.stages[n];
    if (!IsSampled(stage.texture)) continue;
    s += std::string("uniform ") + SamplerType(stage.texture) + " texture" + std::to_string(n) +
         ";\n";
    if (!key.pointSprite) s += "in vec4 v_texCoord" + std::to_string(n) + ";\n";
  }
  const std::string interpolation = key.flatShading ? "flat " : "";
  s += interpolation + "in vec4 v_diffuse;\n" + interpolation + "in vec4 v_specular;\n";
  if (key.fog == FogKind::Vertex || key.fog == FogKind::SpecularAlpha) s += "in float v_fog;\n";
  if (key.fog == FogKind::Table) s += FogFunctionGlsl(key.fogFormula);
  s += "out vec4 fragColour;\n";
  return s;
}

std::string Swizzled(TextureSwizzle swizzle, const std::string& sample) {
  switch (swizzle) {
    case TextureSwizzle::Opaque: return "vec4(" + sample + ".rgb, 1.0)";
    case TextureSwizzle::Luminance: return "vec4(" + sample + ".rrr, 1.0)";
    case TextureSwizzle::LuminanceAlpha: return "vec4(" + sample + ".rrr, " + sample + ".g)";
    case TextureSwizzle::AlphaOnly: return "vec4(0.0, 0.0, 0.0, " + sample + ".r)";
    default: return sample;
  }
}

std::string Sample(const ProgramKey& key, int n) {
  const StageKey& stage = key.stages[n];
  const std::string index = std::to_string(n);
  const std::string tex = "tex" + index;
  if (stage.texture == TextureKind::Missing) return "  vec4 " + tex + " = vec4(0.0, 0.0, 0.0, 1.0);\n";

  const std::string coord = "coord" + index;
  std::string s;
  if (key.pointSprite) {
    s += "  vec4 " + coord + " = vec4(gl_PointCoord, 0.0, 1.0);\n";
  } else {
    s += "  vec4 " + coord + " = v_texCoord" + index + ";\n";
    const int divisor = (stage.transformCount > 0 ? stage.transformCount : stage.texCoordComponents) - 1;
    if (stage.projected && divisor >= 0) {
      s += "  " + coord + " /= " + coord + "[" + std::to_string(divisor) + "];\n";
    }
  }
  const StageKey* previous = n > 0 ? &key.stages[n - 1] : nullptr;
  const bool bumped = previous && n - 1 < key.stageCount && IsBumpOp(previous->colourOp) &&
                      previous->texture != TextureKind::None;
  const std::string before = std::to_string(n - 1);
  if (bumped) {
    // u += du * m00 + dv * m10, v += du * m01 + dv * m11.
    s += "  " + coord + ".xy += vec2(dot(tex" + before + ".rg, bumpMatrix[" + before + "].xz), dot(tex" +
         before + ".rg, bumpMatrix[" + before + "].yw));\n";
  }
  // Cube directions and volume coordinates (u, v, w) take three components.
  const std::string lookup = stage.texture == TextureKind::Flat ? coord + ".xy" : coord + ".xyz";
  s += "  vec4 sample" + index + " = texture(texture" + index + ", " + lookup + ");\n";
  s += "  vec4 " + tex + " = " + Swizzled(stage.swizzle, "sample" + index) + ";\n";
  if (bumped && previous->colourOp == top::BumpEnvMapLuminance) {
    s += "  " + tex + ".rgb *= clamp(tex" + before + ".b * bumpLuminance[" + before +
         "].x + bumpLuminance[" + before + "].y, 0.0, 1.0);\n";
  }
  return s;
}

std::string Stage(const ProgramKey& key, int n) {
  const StageKey& stage = key.stages[n];
  std::string s = "  {\n";
  s += "    vec3 c = clamp(" + OpGlsl(stage.colourOp, n, Channels::Colour, stage.colourArg) +
       ", 0.0, 1.0);\n";
  if (stage.colourOp == top::DotProduct3) {
    s += "    float a = c.r;\n";  // the dot product goes to all four channels
  } else if (stage.alphaOp != 0) {
    s += "    float a = clamp(" + OpGlsl(stage.alphaOp, n, Channels::Alpha, stage.alphaArg) +
         ", 0.0, 1.0);\n";
  } else {
    s += "    float a = current.a;\n";
  }
  s += stage.resultToTemp ? "    temp = vec4(c, a);\n" : "    current = vec4(c, a);\n";
  return s + "  }\n";
}

std::string AlphaTest(std::uint8_t function) {
  const char* compare = nullptr;
  switch (function) {
    case 0: return "";
    case cmp::Never: return "  discard;\n";
    case cmp::Less: compare = "<"; break;
    case cmp::Equal: compare = "=="; break;
    case cmp::LessEqual: compare = "<="; break;
    case cmp::Greater: compare = ">"; break;
    case cmp::NotEqual: compare = "!="; break;
    default: compare = ">="; break;
  }
  // Compared as the 8-bit values the reference is given in.
  return std::string("  if (!(int(colour.a * 255.0 + 0.5) ") + compare +
         " int(alphaReference.x))) discard;\n";
}

std::string Fog(const ProgramKey& key) {
  switch (key.fog) {
    case FogKind::None: return "";
    case FogKind::Table:
      return key.fogUsesW ? "  float f = FogFactor(1.0 / gl_FragCoord.w);\n"
                          : "  float f = FogFactor(gl_FragCoord.z);\n";
    default: return "  float f = clamp(v_fog, 0.0, 1.0);\n";
  }
}

}  // namespace

std::string PixelShaderWithFixedFunctionEnd(const std::string& text, const ProgramKey& key,
                                            bool fogged) {
  const std::string entry = "void main()";
  const std::size_t main = text.find(entry);
  if (main == std::string::npos) return text;
  std::string s = text;
  s.replace(main, entry.size(), "void ShaderMain()");
  const bool fog = fogged && key.fog != FogKind::None;
  if (s.find("uniform FrameValues") == std::string::npos) s += kFrameValuesGlsl;
  if (fog && key.fog != FogKind::Table && s.find(" v_fog;") == std::string::npos)
    s += "in float v_fog;\n";
  if (fog && key.fog == FogKind::Table) s += FogFunctionGlsl(key.fogFormula);
  s += "void main() {\n  ShaderMain();\n  vec4 colour = fragColour;\n";
  s += AlphaTest(key.alphaFunction);
  if (fog) {
    s += Fog(key);
    s += "  colour.rgb = mix(fogColour.rgb, colour.rgb, f);\n";
  }
  s += "  fragColour = colour;\n}\n";
  return s;
}

std::string FragmentShaderSource(const ProgramKey& key) {
  std::string s = "#version 330 core\n";
  s += kFrameValuesGlsl;
  s += Declarations(key);
  s += "void main() {\n";
  s += "  vec4 diffuse = v_diffuse;\n  vec4 specular = v_specular;\n";
  for (int n = 0; n < MaxTextureStages; ++n) {
    if (key.stages[n].texture != TextureKind::None) s += Sample(key, n);
  }
  s += "  vec4 current = diffuse;\n  vec4 temp = vec4(0.0);\n";
  for (int n = 0; n < key.stageCount; ++n) s += Stage(key, n);
  s += "  vec4 colour = current;\n";
  if (key.specularAdd) s += "  colour.rgb = min(colour.rgb + specular.rgb, 1.0);\n";
  s += AlphaTest(key.alphaFunction);
  if (key.fog != FogKind::None) {
    s += Fog(key);
    s += "  colour.rgb = mix(fogColour.rgb, colour.rgb, f);\n";
  }
  s += "  fragColour = colour;\n}\n";
  return s;
}

}  // namespace vanta::gpu
