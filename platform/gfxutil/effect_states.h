// The device states an effect pass or sampler_state block assigns by name ("CullMode",
// "MinFilter[0]", "ColorOp[1]", "Texture[0]", "VertexShader"), and their values as written
// ("CCW", "SrcAlpha", "true", "0x80", "1.5"), read as the device's numeric codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vanta::gfxutil {

struct EffectStateTarget {
  enum class Kind : std::uint8_t { Render, Sampler, Stage, Texture, VertexShader, PixelShader };
  Kind kind = Kind::Render;
  std::uint32_t code = 0;  // the render, sampler or stage state's code
  std::uint8_t values = 0;  // which names its values take (internal)
  bool floatValue = false;  // the value is a float's bit pattern
};

// The state called `name` (without case); nothing for a name the device has no state for.
std::optional<EffectStateTarget> FindEffectState(std::string_view name);

// `text` as a value of `state`: a number, true / false or one of the state's value names.
std::optional<std::uint32_t> EffectStateValue(const EffectStateTarget& state, std::string_view text);

}  // namespace vanta::gfxutil
