// libFuzzer target for the shader script parser: any bytes parse into shaders whose lists stay
// within their caps, each name found again by lookup, and a second parse of the same text adds
// nothing (the first definition of a name wins).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/world/shader_script.h"

using namespace vanta::world;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ShaderLibrary library;
  library.Parse(text);
  const std::size_t count = library.Shaders().size();
  Require(count <= size);
  for (std::size_t i = 0; i < count; ++i) {
    const WorldShader& shader = library.Shaders()[i];
    Require(library.Find(shader.name) == static_cast<std::int32_t>(i));
    Require(shader.stages.size() <= kMaxStages);
    for (const ShaderStage& stage : shader.stages)
      Require(stage.textures.size() <= kMaxStageTextures && stage.tcMods.size() <= kMaxTcMods);
  }
  library.Parse(text);
  Require(library.Shaders().size() == count);
  return 0;
}
