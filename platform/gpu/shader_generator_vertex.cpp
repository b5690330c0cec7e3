// The generated vertex shader: position (pre-transformed pixels or world-view-projection, both
// brought to GL's frame: y flipped with D3D's pixel-centre offset, depth 0..w to -w..w), vertex
// colours (lit or not), texture coordinates per stage (a vertex's set or generated ones, with
// texture transforms), fog factor, point size and clip distances. Camera space and lighting are
// in shader_generator_eye_space.cpp and shader_generator_lighting.cpp.
#include <set>

#include "platform/gpu/renderer_uniforms.h"
#include "platform/gpu/shader_generator.h"
#include "platform/gpu/shader_generator_ops.h"
#include "platform/gpu/shader_generator_vertex_parts.h"

namespace vanta::gpu {
namespace {

bool StageHasCoordinates(const ProgramKey& key, const StageKey& stage) {
  return !key.pointSprite && (key.pixelShaderBound || IsSampled(stage.texture));
}

// The fog factor is written for the generated pixel stage's vertex and specular fog, and
// always for a pixel shader object, which may read it (1: no fog).
bool WritesFog(const ProgramKey& key) {
  return key.fog == FogKind::Vertex || key.fog == FogKind::SpecularAlpha || key.pixelShaderBound;
}

// A coordinate set as the texture matrix reads it: the component after the last given is 1.
std::string PaddedCoordinates(const StageKey& stage) {
  if (stage.texGen != TexGen::None) return GeneratedCoordinates(stage.texGen);
  const std::string set = AttributeName(attribute::TexCoord0 + stage.texCoordSet);
  switch (stage.texCoordComponents) {
    case 1: return "vec4(" + set + ".x, 1.0, 0.0, 0.0)";
    case 2: return "vec4(" + set + ".xy, 1.0, 0.0)";
    case 3: return "vec4(" + set + ".xyz, 1.0)";
    case 4: return set;
    default: return "vec4(0.0, 0.0, 0.0, 1.0)";
  }
}

std::string Declarations(const ProgramKey& key) {
  std::string s;
  s += "in vec4 a_position;\n";
  if (key.hasDiffuse) s += "in vec4 a_diffuse;\n";
  if (key.hasSpecular) s += "in vec4 a_specular;\n";
  if (key.hasPSize) s += "in float a_pointSize;\n";
  std::set<int> sets;
  for (const StageKey& stage : key.stages) {
    if (StageHasCoordinates(key, stage) && stage.texCoordComponents > 0 &&
        stage.texGen == TexGen::None) {
      sets.insert(stage.texCoordSet);
    }
  }
  for (int set : sets) s += "in vec4 " + AttributeName(attribute::TexCoord0 + set) + ";\n";

  const std::string interpolation = key.flatShading ? "flat " : "";
  s += interpolation + "out vec4 v_diffuse;\n" + interpolation + "out vec4 v_specular;\n";
  for (int n = 0; n < MaxTextureStages; ++n) {
    if (StageHasCoordinates(key, key.stages[n])) {
      s += "out vec4 v_texCoord" + std::to_string(n) + ";\n";
    }
  }
  if (WritesFog(key)) s += "out float v_fog;\n";
  if (key.fog == FogKind::Vertex) s += FogFunctionGlsl(key.fogFormula);
  s += EyeSpaceDeclarations(key);
  s += LightingDeclarations(key);
  return s;
}

std::string Position(const ProgramKey& key) {
  if (key.pretransformed) {
    // x, y are pixels with centres at integers; w = 1 / rhw keeps interpolation perspective.
    return "  float w = (a_position.w > 0.0 && !isinf(a_position.w)) ? 1.0 / a_position.w : 1.0;\n"
           "  vec2 ndc = (a_position.xy + 0.5 - viewport.xy) / viewport.zw * 2.0 - 1.0;\n"
           "  float z = (a_position.z - depthMapping.x) * depthMapping.y * 2.0 - 1.0;\n"
           "  gl_Position = vec4(ndc, z, 1.0) * w;\n";
  }
  // Blended positions are in camera space already.
  return std::string(key.vertex.blendMatrices ? "  vec4 clip = projection * eye;\n"
                                              : "  vec4 clip = worldViewProjection * a_position;\n") +
         "  gl_Position = vec4(clip.x + clip.w / viewport.z, -clip.y + clip.w / viewport.w,\n"
         "                     2.0 * clip.z - clip.w, clip.w);\n";
}

std::string Colours(const ProgramKey& key) {
  std::string s;
  s += key.hasDiffuse ? "  vec4 diffuse = a_diffuse;\n" : "  vec4 diffuse = vec4(1.0);\n";
  s += key.hasSpecular ? "  vec4 specular = a_specular;\n" : "  vec4 specular = vec4(0.0);\n";
  s += Lighting(key);
  s += "  v_diffuse = diffuse;\n  v_specular = specular;\n";
  return s;
}

std::string TextureCoordinates(const ProgramKey& key) {
  std::string s;
  for (int n = 0; n < MaxTextureStages; ++n) {
    const StageKey& stage = key.stages[n];
    if (!StageHasCoordinates(key, stage)) continue;
    const std::string out = "v_texCoord" + std::to_string(n);
    if (stage.transformCount > 0) {
      s += "  " + out + " = textureMatrix[" + std::to_string(n) + "] * " +
           PaddedCoordinates(stage) + ";\n";
      // COUNTn passes n coordinates on; the others read as 0.
      if (stage.transformCount < 4) {
        std::string mask;
        for (int i = 0; i < 4; ++i) mask += std::string(i ? ", " : "") + (i < stage.transformCount ? "1.0" : "0.0");
        s += "  " + out + " *= vec4(" + mask + ");\n";
      }
    } else if (stage.texGen != TexGen::None) {
      s += "  " + out + " = " + GeneratedCoordinates(stage.texGen) + ";\n";
    } else if (stage.texCoordComponents > 0) {
      s += "  " + out + " = " + AttributeName(attribute::TexCoord0 + stage.texCoordSet) + ";\n";
    } else {
      s += "  " + out + " = vec4(0.0, 0.0, 0.0, 1.0);\n";
    }
  }
  return s;
}

std::string FogAndPointSize(const ProgramKey& key) {
  std::string s;
  if (key.fog == FogKind::Vertex) {
    s += key.rangeFog ? "  v_fog = FogFactor(length(eye.xyz));\n" : "  v_fog = FogFactor(eye.z);\n";
  } else if (key.fog == FogKind::SpecularAlpha) {
    s += "  v_fog = specular.a;\n";
  } else if (WritesFog(key)) {
    s += "  v_fog = 1.0;\n";
  }
  if (!key.points) return s;
  s += key.hasPSize ? "  float size = a_pointSize;\n" : "  float size = point.x;\n";
  if (key.pointScale) {
    s += "  float eyeDistance = length(eye.xyz);\n"
         "  size *= pointScale.w * inversesqrt(max(pointScale.x + pointScale.y * eyeDistance +\n"
         "                                         pointScale.z * eyeDistance * eyeDistance, 1e-20));\n";
  }
  s += "  gl_PointSize = min(max(size, point.y), point.z);\n";
  return s;
}

}  // namespace

std::string VertexShaderSource(const ProgramKey& key) {
  std::string s = "#version 330 core\n";
  s += kDrawMatricesGlsl;
  s += kTextureMatricesGlsl;
  s += kFrameValuesGlsl;
  s += Declarations(key);
  s += "void main() {\n";
  if (UsesEyeSpace(key)) s += EyeSpace(key);
  s += Position(key);
  s += Colours(key);
  s += TextureCoordinates(key);
  s += FogAndPointSize(key);
  s += ClipDistances(key);
  s += "}\n";
  return s;
}

}  // namespace vanta::gpu
