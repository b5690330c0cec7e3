// libFuzzer target for the shader token reader and translator: any bytes give an error with a
// message, or a program whose instructions lie inside the stream and a translation whose record
// agrees with its text (every attribute at its own location below 16, samplers and constant
// files inside Direct3D's limits, names the text declares).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>

#include "platform/gpu/shader_bytecode_glsl.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta::gpu;
  const auto program = ParseShaderBytecode(std::span(data, size));
  if (!program) {
    Check(!program.error().empty());
    return 0;
  }
  for (const Instruction& in : program.value().instructions) {
    Check(in.word > 0 && in.word < size / 4);
    Check(in.sourceCount <= in.sources.size());
  }
  const auto shader = TranslateShader(program.value());
  if (!shader) {
    Check(!shader.error().empty());
    return 0;
  }
  const TranslatedShader& s = shader.value();
  Check(s.glsl.rfind("#version 330 core\n", 0) == 0 && s.glsl.find("void main()") != std::string::npos);
  std::set<std::uint32_t> locations;
  for (const ShaderInput& input : s.inputs) {
    Check(s.glsl.find(input.name) != std::string::npos);
    if (input.location) Check(*input.location < 16 && locations.insert(*input.location).second);
  }
  for (const ShaderSampler& sampler : s.samplers) {
    Check(sampler.registerIndex < MaxSamplers && s.glsl.find(sampler.name) != std::string::npos);
  }
  Check(s.floats.count <= 256 && s.ints.count <= 16 && s.bools.count <= 16);
  return 0;
}
