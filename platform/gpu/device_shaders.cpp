// Shader objects and their constant registers. Setting a shader changes the program draws are
// linked from; setting constants changes only the values the shader objects read.
#include <cstring>

#include "platform/gpu/device.h"
#include "platform/gpu/shader_object.h"
#include "platform/gpu/state_changes.h"

namespace vanta::gpu {

Result GlDevice::CreateVertexShader(const void* function, std::size_t size,
                                    VertexShader*& shader) {
  // Shader objects are made by the shader-object code with this device passed in; no state here
  // changes until SetVertexShader.
  return CreateGlVertexShader(this, function, size, shader);
}

Result GlDevice::CreatePixelShader(const void* function, std::size_t size, PixelShader*& shader) {
  return CreateGlPixelShader(this, function, size, shader);
}

Result GlDevice::CreateVertexShader(const TranslatedShader& stage, VertexShader*& shader) {
  return CreateGlVertexShader(this, stage, shader);
}

Result GlDevice::CreatePixelShader(const TranslatedShader& stage, PixelShader*& shader) {
  return CreateGlPixelShader(this, stage, shader);
}

Result GlDevice::SetVertexShader(VertexShader* shader) {
  if (shader != state_.vertexShader) {
    // A new shader changes the linked program, so constants are marked too and are sent again to
    // it.
    Changing(change::Program | change::ShaderConstants);
    Hold(state_.vertexShader, shader);
  }
  Record([](StateRecorder& r) { RecordOther(r, OtherState::VertexShader); });
  return Result::Ok;
}

Result GlDevice::GetVertexShader(VertexShader*& shader) {
  shader = state_.vertexShader;
  if (shader) shader->AddRef();
  return Result::Ok;
}

Result GlDevice::SetPixelShader(PixelShader* shader) {
  if (shader != state_.pixelShader) {
    // This follows the same rule as the vertex shader: program and constants are redone, and the
    // device keeps its own reference.
    Changing(change::Program | change::ShaderConstants);
    Hold(state_.pixelShader, shader);
  }
  Record([](StateRecorder& r) { RecordOther(r, OtherState::PixelShader); });
  return Result::Ok;
}

Result GlDevice::GetPixelShader(PixelShader*& shader) {
  shader = state_.pixelShader;
  if (shader) shader->AddRef();
  return Result::Ok;
}

template <typename Registers, typename Value>
Result GlDevice::SetConstants(Registers& registers, std::uint32_t start, const Value* values,
                              std::uint32_t count, std::size_t width, OtherState kind) {
  // Writing the test as count > size - start avoids overflow in start + count. For example, with
  // 256 registers, start 250 and count 10 are refused because 10 > 6.
  if (!values || start > registers.size() || count > registers.size() - start)
    return Result::InvalidCall;
  // A valid call is noted even when count is 0, so the state block still captures this kind of
  // constant.
  Record([kind](StateRecorder& r) { RecordOther(r, kind); });
  // Returning here keeps &registers[start] from being taken when start equals the register count.
  if (count == 0) return Result::Ok;
  // Each register holds `width` values, so two float registers of four floats make 32 bytes. This
  // relies on a register element being exactly `width` Values wide.
  const std::size_t bytes = std::size_t{count} * width * sizeof(Value);
  // Constants that already match cost nothing; otherwise the renderer is told before the copy
  // overwrites them.
  if (std::memcmp(&registers[start], values, bytes) != 0) {
    Changing(change::ShaderConstants);
    std::memcpy(&registers[start], values, bytes);
  }
  return Result::Ok;
}

namespace {

template <typename Registers, typename Value>
Result GetConstants(const Registers& registers, std::uint32_t start, Value* values,
                    std::uint32_t count, std::size_t width) {
  if (!values || start > registers.size() || count > registers.size() - start)
    return Result::InvalidCall;
  // The count check avoids taking &registers[start] for an empty read at the end.
  if (count > 0) std::memcpy(values, &registers[start], std::size_t{count} * width * sizeof(Value));
  return Result::Ok;
}

// Booleans are stored as 0 or 1, whatever non-zero value they were given.
template <std::size_t N>
std::array<std::int32_t, N> AsBools(const std::int32_t* values, std::uint32_t count) {
  std::array<std::int32_t, N> bools{};
  // Entries past count stay 0, and at most N values are read from the caller.
  for (std::uint32_t i = 0; i < count && i < N; ++i) bools[i] = values[i] != 0;
  return bools;
}

}  // namespace

Result GlDevice::SetVertexShaderConstantF(std::uint32_t start, const float* values,
                                          std::uint32_t count) {
  return SetConstants(state_.vertexConstants.floats, start, values, count, 4,
                      OtherState::VertexConstants);
}
Result GlDevice::GetVertexShaderConstantF(std::uint32_t start, float* values,
                                          std::uint32_t count) const {
  return GetConstants(state_.vertexConstants.floats, start, values, count, 4);
}
Result GlDevice::SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* values,
                                          std::uint32_t count) {
  return SetConstants(state_.vertexConstants.ints, start, values, count, 4,
                      OtherState::VertexConstants);
}
Result GlDevice::GetVertexShaderConstantI(std::uint32_t start, std::int32_t* values,
                                          std::uint32_t count) const {
  return GetConstants(state_.vertexConstants.ints, start, values, count, 4);
}
Result GlDevice::SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* values,
                                          std::uint32_t count) {
  // Null is refused here because AsBools reads from values before SetConstants can check it.
  if (!values) return Result::InvalidCall;
  // For example, {5, 0, -1} becomes {1, 0, 1}; each register holds one value, hence a width of 1.
  const auto bools = AsBools<shaderconst::Bools>(values, count);
  return SetConstants(state_.vertexConstants.bools, start, bools.data(), count, 1,
                      OtherState::VertexConstants);
}
Result GlDevice::GetVertexShaderConstantB(std::uint32_t start, std::int32_t* values,
                                          std::uint32_t count) const {
  // Because they were normalized when set, the booleans read back as 0 or 1.
  return GetConstants(state_.vertexConstants.bools, start, values, count, 1);
}

Result GlDevice::SetPixelShaderConstantF(std::uint32_t start, const float* values,
                                         std::uint32_t count) {
  return SetConstants(state_.pixelConstants.floats, start, values, count, 4,
                      OtherState::PixelConstants);
}
Result GlDevice::GetPixelShaderConstantF(std::uint32_t start, float* values,
                                         std::uint32_t count) const {
  return GetConstants(state_.pixelConstants.floats, start, values, count, 4);
}
Result GlDevice::SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* values,
                                         std::uint32_t count) {
  return SetConstants(state_.pixelConstants.ints, start, values, count, 4,
                      OtherState::PixelConstants);
}
Result GlDevice::GetPixelShaderConstantI(std::uint32_t start, std::int32_t* values,
                                         std::uint32_t count) const {
  return GetConstants(state_.pixelConstants.ints, start, values, count, 4);
}
Result GlDevice::SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* values,
                                         std::uint32_t count) {
  if (!values) return Result::InvalidCall;
  const auto bools = AsBools<shaderconst::Bools>(values, count);
  return SetConstants(state_.pixelConstants.bools, start, bools.data(), count, 1,
                      OtherState::PixelConstants);
}
Result GlDevice::GetPixelShaderConstantB(std::uint32_t start, std::int32_t* values,
                                         std::uint32_t count) const {
  return GetConstants(state_.pixelConstants.bools, start, values, count, 1);
}

}  // namespace vanta::gpu
