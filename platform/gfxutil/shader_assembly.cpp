// Shader assembly through MojoShader (see shader_assembly.h).
#include "platform/gfxutil/shader_assembly.h"

#include <mojoshader.h>

#include <cstring>
#include <string>

namespace vanta::gfxutil {

gpu::ShaderResult<std::vector<std::uint8_t>> AssembleShader(std::string_view source) {
  using Result = gpu::ShaderResult<std::vector<std::uint8_t>>;
  // MojoShader reads up to the length it is given; a copy keeps a terminator behind the text.
  const std::string text(source);
  const MOJOSHADER_parseData* data =
      MOJOSHADER_assemble("shader", text.c_str(), static_cast<unsigned>(text.size()), nullptr, 0, nullptr, 0,
                          nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!data) return Result::Failure("(0): error: out of memory");
  if (data->error_count > 0) {
    std::string messages;
    for (int i = 0; i < data->error_count; ++i) {
      const MOJOSHADER_error& e = data->errors[i];
      messages += "(" + std::to_string(e.error_position) + "): error: " + (e.error ? e.error : "") + "\n";
    }
    MOJOSHADER_freeParseData(data);
    return Result::Failure(messages);
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(data->output_len));
  if (!bytes.empty()) std::memcpy(bytes.data(), data->output, bytes.size());
  MOJOSHADER_freeParseData(data);
  return bytes;
}

}  // namespace vanta::gfxutil
