// Shader bytecode from an independent assembler: MojoShader's, from Debian's libmojoshader-dev.
// Tests translate what it writes instead of tokens the translator's own author laid out.
#pragma once

#include <gtest/gtest.h>
#include <mojoshader.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vanta::test {

// The token stream for assembly `source`; an empty stream (and a failed test) when it does not
// assemble.
inline std::vector<std::uint8_t> Assemble(const std::string& source) {
  const MOJOSHADER_parseData* data =
      MOJOSHADER_assemble("test", source.c_str(), static_cast<unsigned>(source.size()), nullptr, 0,
                          nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::vector<std::uint8_t> bytes;
  if (data->error_count > 0) {
    ADD_FAILURE() << "assembly failed at " << data->errors[0].error_position << ": "
                  << data->errors[0].error << "\n" << source;
  } else {
    bytes.resize(static_cast<std::size_t>(data->output_len));
    std::memcpy(bytes.data(), data->output, bytes.size());
  }
  MOJOSHADER_freeParseData(data);
  return bytes;
}

}  // namespace vanta::test
