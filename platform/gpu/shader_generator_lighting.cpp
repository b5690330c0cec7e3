// Per-vertex lighting in the generated vertex shader, in camera space, with the published
// fixed-function equations:
//   diffuse  = clamp(Ca (Ga + sum Atten Spot La) + Cd sum Atten Spot Ld (N . L) + Ce), alpha Cd's
//   specular = clamp(Cs sum Atten Spot Ls (N . H)^P), alpha Cs's; zero without SPECULARENABLE
// where L points from the vertex to the light (for directional lights, against their
// direction), Atten = 1 / (a0 + a1 d + a2 d^2) (1 for directional lights, and a light beyond its
// range adds nothing at all), Spot is 1 inside theta / 2, 0 outside phi / 2 and
// ((cos a - cos(phi / 2)) / (cos(theta / 2) - cos(phi / 2)))^falloff between, and
// H = norm(E + L), E towards the eye (LOCALVIEWER) or (0, 0, -1). A light adds diffuse and
// specular only to a vertex that faces it (N . L > 0), and specular only where N . H > 0. A
// vertex without a normal has N = 0: ambient and emissive only. NORMALIZENORMALS normalises N
// after the normal matrix; otherwise its length scales the dot products, as the equations say.
#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/renderer_vertex_uniforms.h"
#include "platform/gpu/shader_generator_vertex_parts.h"

namespace vanta::gpu {
namespace {

const char* const kLightFunctions = R"(vec3 litNormal, litTowardsEye, litAmbient, litDiffuse, litSpecular;
void AddLight(int i, vec3 towardsLight, float scale) {
  litAmbient += lights[i].ambient.rgb * scale;
  float facing = dot(litNormal, towardsLight);
  if (facing <= 0.0) return;
  litDiffuse += lights[i].diffuse.rgb * (facing * scale);
%SPECULAR%}
void AddPositionalLight(int i, vec3 position, bool spot) {
  vec3 towardsLight = lights[i].position.xyz - position;
  float d = length(towardsLight);
  if (d > lights[i].position.w) return;
  towardsLight = d > 0.0 ? towardsLight / d : vec3(0.0);
  float scale = 1.0 / dot(lights[i].attenuation.xyz, vec3(1.0, d, d * d));
  if (spot) {
    float rho = dot(lights[i].direction.xyz, towardsLight);
    if (rho <= lights[i].spot.y) return;
    if (rho <= lights[i].spot.x) {
      scale *= pow((rho - lights[i].spot.y) * lights[i].spot.z, lights[i].attenuation.w);
    }
  }
  AddLight(i, towardsLight, scale);
}
)";

const char* const kSpecular = R"(  vec3 halfway = SafeNormalize(litTowardsEye + towardsLight);
  float highlight = dot(litNormal, halfway);
  if (highlight > 0.0) litSpecular += lights[i].specular.rgb * (pow(highlight, power.x) * scale);
)";

std::string SourceGlsl(ColourSource source, int material) {
  switch (source) {
    case ColourSource::Diffuse: return "a_diffuse";
    case ColourSource::Specular: return "a_specular";
    default: return "material[" + std::to_string(material) + "]";
  }
}

}  // namespace

std::string LightingDeclarations(const ProgramKey& key) {
  if (!key.vertex.lighting) return "";
  std::string functions = kLightFunctions;
  functions.replace(functions.find("%SPECULAR%"), 10, key.vertex.specular ? kSpecular : "");
  return kLightingBlockGlsl + functions;
}

std::string Lighting(const ProgramKey& key) {
  const VertexPipelineKey& v = key.vertex;
  if (!v.lighting) return "";
  std::string s;
  s += v.normalizeNormals ? "  litNormal = SafeNormalize(normal);\n" : "  litNormal = normal;\n";
  s += v.localViewer ? "  litTowardsEye = SafeNormalize(-eye.xyz);\n"
                     : "  litTowardsEye = vec3(0.0, 0.0, -1.0);\n";
  s += "  litAmbient = vec3(0.0);\n  litDiffuse = vec3(0.0);\n  litSpecular = vec3(0.0);\n";
  for (int n = 0; n < MaxLights; ++n) {
    const std::string slot = std::to_string(n);
    switch (LightKindAt(v, n)) {
      case static_cast<std::uint32_t>(LightType::Directional):
        s += "  AddLight(" + slot + ", lights[" + slot + "].direction.xyz, 1.0);\n";
        break;
      case static_cast<std::uint32_t>(LightType::Point):
        s += "  AddPositionalLight(" + slot + ", eye.xyz, false);\n";
        break;
      case static_cast<std::uint32_t>(LightType::Spot):
        s += "  AddPositionalLight(" + slot + ", eye.xyz, true);\n";
        break;
      default: break;
    }
  }
  const std::string cd = SourceGlsl(v.sources[kSourceDiffuse], kSourceDiffuse);
  const std::string ca = SourceGlsl(v.sources[kSourceAmbient], kSourceAmbient);
  const std::string cs = SourceGlsl(v.sources[kSourceSpecular], kSourceSpecular);
  const std::string ce = SourceGlsl(v.sources[kSourceEmissive], kSourceEmissive);
  s += "  diffuse = clamp(vec4(" + ca + ".rgb * (globalAmbient.rgb + litAmbient) + " + cd +
       ".rgb * litDiffuse + " + ce + ".rgb, " + cd + ".a), 0.0, 1.0);\n";
  s += v.specular ? "  specular = clamp(vec4(" + cs + ".rgb * litSpecular, " + cs + ".a), 0.0, 1.0);\n"
                  : "  specular = vec4(0.0);\n";
  return s;
}

}  // namespace vanta::gpu
