// HLSL semantics (see hlsl_semantics.h).
#include "platform/gfxutil/hlsl_semantics.h"

#include <cctype>
#include <iterator>
#include <string>

#include "platform/gpu/gpu.h"

namespace vanta::gfxutil {
namespace {

std::optional<std::uint8_t> UsageNamed(const std::string& name) {
  static const char* const kNames[] = {"POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL", "PSIZE",
                                       "TEXCOORD", "TANGENT", "BINORMAL", "TESSFACTOR", "POSITIONT",
                                       "COLOR", "FOG", "DEPTH", "SAMPLE"};
  for (std::uint8_t usage = 0; usage < std::size(kNames); ++usage) {
    if (name == kNames[usage]) return usage;
  }
  if (name == "SV_POSITION") return gpu::declusage::Position;
  return std::nullopt;
}

}  // namespace

std::optional<HlslSemantic> ParseSemantic(std::string_view text, gpu::ShaderStage stage, bool output) {
  std::string name;
  for (char c : text) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  if (name.size() - digits > 2) return std::nullopt;
  const int index = digits == name.size() ? 0 : std::stoi(name.substr(digits));
  name.resize(digits);
  using Kind = HlslSemantic::Kind;
  const auto make = [&](Kind kind, std::uint8_t usage = 0) {
    return HlslSemantic{kind, usage, static_cast<std::uint8_t>(index)};
  };
  if (stage == gpu::ShaderStage::Pixel) {
    if (output) {
      if ((name == "COLOR" || name == "SV_TARGET") && index < 4) return make(Kind::Target);
      if (name == "DEPTH" || name == "SV_DEPTH") return make(Kind::Depth);
      return std::nullopt;
    }
    if (name == "VPOS") return make(Kind::PixelPosition);
    if (name == "POSITION" || name == "SV_POSITION") return make(Kind::FragCoord);
    if (name == "VFACE" || name == "SV_ISFRONTFACE") return make(Kind::Face);
  }
  const auto usage = UsageNamed(name);
  if (!usage || index > 15) return std::nullopt;
  return make(Kind::Usage, *usage);
}

}  // namespace vanta::gfxutil
