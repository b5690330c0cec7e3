// Stage interface conventions (see shader_interface.h).
#include "platform/gpu/shader_interface.h"

#include <algorithm>
#include <bitset>
#include <iterator>

#include "platform/gpu/renderer_layout.h"
#include "platform/gpu/shader_generator.h"

namespace vanta::gpu {
namespace {

// GL 3.3 guarantees 16 vertex attributes; a Direct3D vertex shader reads at most 16 registers.
constexpr std::uint32_t kAttributeLocations = 16;

std::string UsageName(std::uint8_t usage) {
  static const char* const kNames[] = {"position", "blendWeight", "blendIndices", "normal",
                                       "pointSize", "texCoord", "tangent", "binormal",
                                       "tessFactor", "positionT", "color", "fog", "depth",
                                       "sample"};
  if (usage < std::size(kNames)) return kNames[usage];
  return "usage" + std::to_string(usage) + "_";
}

std::string Indexed(const std::string& prefix, std::uint8_t usage, std::uint8_t index) {
  return prefix + UsageName(usage) + std::to_string(index);
}

}  // namespace

ShaderResult<std::vector<ShaderInput>> BindVertexInputs(const std::vector<UsagePair>& pairs) {
  std::vector<ShaderInput> inputs;
  std::bitset<kAttributeLocations> taken;
  for (const UsagePair& pair : pairs) {
    const bool repeated = std::any_of(inputs.begin(), inputs.end(), [&](const ShaderInput& in) {
      return in.usage == pair.first && in.usageIndex == pair.second;
    });
    if (repeated) {
      return ShaderResult<std::vector<ShaderInput>>::Failure(
          "vertex input " + Indexed("", pair.first, pair.second) + " is declared twice");
    }
    ShaderInput input{pair.first, pair.second, {}, AttributeLocation(pair.first, pair.second)};
    // Position and positionT share the position attribute: the first declared keeps it.
    if (input.location && taken.test(*input.location)) input.location.reset();
    if (input.location) {
      input.name = AttributeName(*input.location);
      taken.set(*input.location);
    }
    inputs.push_back(std::move(input));
  }
  // Pairs without a conventional location take the lowest ones this shader leaves free.
  std::uint32_t next = 0;
  for (ShaderInput& input : inputs) {
    if (input.location) continue;
    while (next < kAttributeLocations && taken.test(next)) ++next;
    if (next == kAttributeLocations) {
      return ShaderResult<std::vector<ShaderInput>>::Failure("too many vertex inputs");
    }
    taken.set(next);
    input.location = next;
    input.name = Indexed("a_", input.usage, input.usageIndex);
  }
  return inputs;
}

std::string VertexInputDeclarations(const std::vector<ShaderInput>& inputs) {
  std::string s;
  for (const ShaderInput& input : inputs) {
    s += "layout(location = " + std::to_string(*input.location) + ") in vec4 " + input.name + ";\n";
  }
  return s;
}

Varying VaryingOf(std::uint8_t usage, std::uint8_t usageIndex) {
  if (usage == declusage::Color && usageIndex < 2) {
    return {usage, usageIndex, usageIndex == 0 ? "v_diffuse" : "v_specular", 4};
  }
  if (usage == declusage::Fog && usageIndex == 0) return {usage, usageIndex, "v_fog", 1};
  return {usage, usageIndex, Indexed("v_", usage, usageIndex), 4};
}

std::vector<Varying> StandardVaryings() {
  std::vector<Varying> varyings = {VaryingOf(declusage::Color, 0), VaryingOf(declusage::Color, 1)};
  for (std::uint8_t n = 0; n < MaxTextureStages; ++n) varyings.push_back(VaryingOf(declusage::TexCoord, n));
  varyings.push_back(VaryingOf(declusage::Fog, 0));
  return varyings;
}

bool IsStandardVarying(std::uint8_t usage, std::uint8_t usageIndex) {
  return (usage == declusage::Color && usageIndex < 2) ||
         (usage == declusage::TexCoord && usageIndex < MaxTextureStages) ||
         (usage == declusage::Fog && usageIndex == 0);
}

std::string VaryingDeclaration(const Varying& varying, bool output, bool flatColours) {
  const bool flat = flatColours && varying.usage == declusage::Color && varying.usageIndex < 2;
  return std::string(flat ? "flat " : "") + (output ? "out " : "in ") +
         (varying.components == 1 ? "float " : "vec4 ") + varying.name + ";\n";
}

std::string VaryingDefault(const Varying& varying) {
  return varying.components == 1 ? "1.0" : "vec4(0.0, 0.0, 0.0, 1.0)";
}

std::string WithFlatColours(std::string text) {
  for (std::uint8_t index : {0, 1}) {
    const Varying colour = VaryingOf(declusage::Color, index);
    for (bool output : {true, false}) {
      const std::string plain = VaryingDeclaration(colour, output, false);
      const std::string flat = VaryingDeclaration(colour, output, true);
      for (std::size_t at = text.find(plain); at != std::string::npos; at = text.find(plain, at)) {
        if (at > 0 && text[at - 1] != '\n') {
          at += plain.size();
          continue;
        }
        text.replace(at, plain.size(), flat);
        at += flat.size();
      }
    }
  }
  return text;
}

VertexVaryings::VertexVaryings() : varyings_(StandardVaryings()), written_(varyings_.size(), false) {}

bool VertexVaryings::Write(const Varying& varying) {
  auto known = std::find_if(varyings_.begin(), varyings_.end(), [&](const Varying& v) { return v.name == varying.name; });
  if (known == varyings_.end()) {
    varyings_.push_back(varying);
    written_.push_back(false);
    known = varyings_.end() - 1;
  }
  const auto at = static_cast<std::size_t>(known - varyings_.begin());
  if (written_[at]) return false;
  written_[at] = true;
  return true;
}

std::string VertexVaryings::Declarations(bool flatColours) const {
  std::string s;
  for (const Varying& v : varyings_) s += VaryingDeclaration(v, true, flatColours);
  return s;
}

std::string VertexVaryings::Defaults() const {
  std::string s;
  for (const Varying& v : StandardVaryings()) s += "  " + v.name + " = " + VaryingDefault(v) + ";\n";
  return s;
}

void VertexVaryings::AppendOutputs(std::vector<ShaderOutput>& outputs) const {
  for (std::size_t i = 0; i < varyings_.size(); ++i) {
    outputs.push_back({varyings_[i].usage, varyings_[i].usageIndex, varyings_[i].name, std::nullopt, written_[i]});
  }
}

std::string PaddedVec4(const std::string& value, int components) {
  switch (components) {
    case 1: return "vec4(" + value + ", 0.0, 0.0, 1.0)";
    case 2: return "vec4(" + value + ", 0.0, 1.0)";
    case 3: return "vec4(" + value + ", 1.0)";
    default: return value;
  }
}

std::string PositionFromClipSpace(std::string_view clip) {
  // As the generated vertex shader: D3D's pixel centres sit half a pixel from GL's, the frame is
  // stored upside down, and clip-space depth runs 0..w.
  const std::string c(clip);
  return "  gl_Position = vec4(" + c + ".x + " + c + ".w / viewport.z, -" + c + ".y + " + c +
         ".w / viewport.w,\n                     2.0 * " + c + ".z - " + c + ".w, " + c + ".w);\n";
}

std::string PointSizeStatement(std::string_view size) {
  const std::string value = size.empty() ? "point.x" : std::string(size);
  return "  gl_PointSize = min(max(" + value + ", point.y), point.z);\n";
}

std::string ColourOutputName(std::uint32_t index) {
  return index == 0 ? "fragColour" : "fragColour" + std::to_string(index);
}

std::string ColourOutputDeclaration(std::uint32_t index) {
  return "layout(location = " + std::to_string(index) + ") out vec4 " + ColourOutputName(index) + ";\n";
}

}  // namespace vanta::gpu
