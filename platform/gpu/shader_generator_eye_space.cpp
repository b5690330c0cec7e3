// Camera space in the generated vertex shader (see shader_generator_vertex_parts.h): the
// position and normal carried by world * view, or blended over up to four world * view matrices
// (by the vertex's indices, or world matrices 0 to 3), normals by the same matrices; the
// coordinates stages generate from them; and the distances to the user clip planes.
//
// Generated coordinates, as camera space gives them:
//  - camera-space normal: the unit normal;
//  - camera-space position: the position;
//  - reflection vector: R = 2 (E . N) N - E, E the unit vector towards the eye (with LOCALVIEWER
//    off, the eye lies infinitely far back along the view axis: E = (0, 0, -1));
//  - sphere map: R over m = 2 sqrt(Rx^2 + Ry^2 + (Rz - 1)^2): u = Rx / m + 0.5, v = 0.5 - Ry / m
//    (the centre of the map faces the viewer; v runs down the picture as texture rows do).
#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/renderer_vertex_uniforms.h"
#include "platform/gpu/shader_generator_vertex_parts.h"

namespace vanta::gpu {
namespace {

bool Blends(const ProgramKey& key) { return key.vertex.blendMatrices > 0; }

bool Generates(const ProgramKey& key) {
  for (const StageKey& stage : key.stages) {
    if (stage.texGen != TexGen::None) return true;
  }
  return false;
}

// Something reads `normal`: lighting or a generated coordinate set.
bool ReadsNormal(const ProgramKey& key) { return key.vertex.lighting || Generates(key); }

bool Clips(const ProgramKey& key) { return key.vertex.clipPlanes != 0 && !key.pretransformed; }

std::string Index(int n) { return std::to_string(n); }

const char* const kTexGenFunctions = R"(vec3 ReflectionVector(vec3 n, vec3 position) {
  vec3 towardsEye = %EYE%;
  vec3 unit = SafeNormalize(n);
  return 2.0 * dot(towardsEye, unit) * unit - towardsEye;
}
vec2 SphereMapCoordinates(vec3 r) {
  float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z - 1.0) * (r.z - 1.0));
  return m > 0.0 ? vec2(r.x / m + 0.5, 0.5 - r.y / m) : vec2(0.5);
}
)";

std::string TexGenFunctions(const ProgramKey& key) {
  std::string s = kTexGenFunctions;
  const std::string eye =
      key.vertex.localViewer ? "SafeNormalize(-position)" : "vec3(0.0, 0.0, -1.0)";
  s.replace(s.find("%EYE%"), 5, eye);
  return s;
}

std::string BlendedEyeSpace(const ProgramKey& key) {
  const VertexPipelineKey& v = key.vertex;
  const int matrices = v.blendMatrices;
  std::string s;
  switch (v.blendIndices) {
    // A D3DCOLOR's bytes arrive as b, g, r, a: .zyxw puts them back in memory order.
    case BlendIndexKind::Colour: s += "  ivec4 blendIndex = ivec4(a_blendIndices.zyxw * 255.0 + 0.5);\n"; break;
    case BlendIndexKind::Bytes: s += "  ivec4 blendIndex = ivec4(a_blendIndices + 0.5);\n"; break;
    default: s += "  ivec4 blendIndex = ivec4(0, 1, 2, 3);\n"; break;
  }
  s += "  float weightLeft = 1.0;\n  vec4 eye = vec4(0.0);\n";
  if (ReadsNormal(key)) s += "  vec3 normal = vec3(0.0);\n";
  for (int n = 0; n < matrices; ++n) {
    const std::string weight = "weight" + Index(n);
    if (n + 1 < matrices) {
      s += "  float " + weight + " = a_blendWeight[" + Index(n) + "];\n  weightLeft -= " + weight + ";\n";
    } else {
      s += "  float " + weight + " = weightLeft;\n";
    }
    const std::string matrix = "blendWorldView[blendIndex[" + Index(n) + "]]";
    s += "  eye += " + weight + " * (" + matrix + " * a_position);\n";
    if (key.vertex.hasNormal) {
      s += "  normal += " + weight + " * (mat3(" + matrix + ") * a_normal);\n";
    }
  }
  return s;
}

}  // namespace

bool UsesEyeSpace(const ProgramKey& key) {
  return !key.pretransformed && (key.fog == FogKind::Vertex || key.pointScale ||
                                 ReadsNormal(key) || Clips(key) || Blends(key));
}

std::string EyeSpaceDeclarations(const ProgramKey& key) {
  std::string s;
  if (Clips(key)) s += kClipPlaneBlockGlsl;
  if (Blends(key)) {
    s += kBlendMatrixBlockGlsl;
    if (key.vertex.blendMatrices > 1) s += "in vec4 a_blendWeight;\n";
    if (key.vertex.blendIndices != BlendIndexKind::None) s += "in vec4 a_blendIndices;\n";
  }
  if (key.vertex.hasNormal) s += "in vec3 a_normal;\n";
  if (ReadsNormal(key)) {
    s += "vec3 SafeNormalize(vec3 v) {\n  float l = length(v);\n  return l > 0.0 ? v / l : v;\n}\n";
  }
  if (Generates(key)) s += TexGenFunctions(key);
  return s;
}

std::string EyeSpace(const ProgramKey& key) {
  if (Blends(key)) return BlendedEyeSpace(key);
  std::string s = "  vec4 eye = worldView * a_position;\n";
  if (ReadsNormal(key)) {
    s += key.vertex.hasNormal ? "  vec3 normal = mat3(normalMatrix) * a_normal;\n"
                              : "  vec3 normal = vec3(0.0);\n";
  }
  return s;
}

std::string GeneratedCoordinates(TexGen generation) {
  switch (generation) {
    case TexGen::CameraNormal: return "vec4(SafeNormalize(normal), 1.0)";
    case TexGen::CameraPosition: return "vec4(eye.xyz, 1.0)";
    case TexGen::Reflection: return "vec4(ReflectionVector(normal, eye.xyz), 1.0)";
    case TexGen::SphereMap:
      return "vec4(SphereMapCoordinates(ReflectionVector(normal, eye.xyz)), 1.0, 0.0)";
    default: return "vec4(0.0, 0.0, 0.0, 1.0)";
  }
}

// Pre-transformed vertices are not clipped by user planes; GL still reads a distance for every
// plane it has enabled.
std::string ClipDistances(const ProgramKey& key) {
  std::string s;
  for (int n = 0; n < MaxClipPlanes; ++n) {
    if (!(key.vertex.clipPlanes & (1u << n))) continue;
    s += "  gl_ClipDistance[" + Index(n) + "] = " +
         (key.pretransformed ? std::string("1.0") : "dot(eye, clipPlanes[" + Index(n) + "])") +
         ";\n";
  }
  return s;
}

}  // namespace vanta::gpu
