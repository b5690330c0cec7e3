// Shader objects: a translated stage (shader_record.h) the renderer links in place of the
// generated stage it covers, the bytecode it came from, and a number that tells programs made
// with it apart (never reused, unlike an address).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"
#include "platform/gpu/shader_record.h"

namespace vanta::gpu {

struct ShaderSource {
  std::uint32_t id = 0;
  TranslatedShader stage;
  std::string flatText;  // the text with flat colour varyings, for flat shading
  std::vector<std::uint8_t> function;  // empty when made from a translated stage
};

// Makes a shader object from bytecode (InvalidCall when it does not read or translate, or is
// for the other stage) or from a translated stage.
Result CreateGlVertexShader(Device* device, const void* function, std::size_t size,
                            VertexShader*& shader);
Result CreateGlPixelShader(Device* device, const void* function, std::size_t size,
                           PixelShader*& shader);
Result CreateGlVertexShader(Device* device, const TranslatedShader& stage, VertexShader*& shader);
Result CreateGlPixelShader(Device* device, const TranslatedShader& stage, PixelShader*& shader);

// The stage behind a shader object the device made.
const ShaderSource& SourceOf(const VertexShader& shader);
const ShaderSource& SourceOf(const PixelShader& shader);

}  // namespace vanta::gpu
