// libFuzzer target for the effect file front end. Whatever the bytes, reading ends with a
// description or one error line; a description's source for the compiler keeps every line of
// the text, and every state it names reads as a device state or not without harm.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/gfxutil/effect_states.h"
#include "platform/gfxutil/effect_syntax.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void ReadStates(const std::vector<vanta::gfxutil::EffectState>& states) {
  for (const vanta::gfxutil::EffectState& s : states)
    if (const auto target = vanta::gfxutil::FindEffectState(s.name)) vanta::gfxutil::EffectStateValue(*target, s.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto effect = vanta::gfxutil::ReadEffectSyntax(text);
  if (!effect) {
    Require(effect.error().rfind("(", 0) == 0 && effect.error().find("): error: ") != std::string::npos);
    return 0;
  }
  const std::string& hlsl = effect.value().hlsl;
  Require(std::count(hlsl.begin(), hlsl.end(), '\n') == std::count(text.begin(), text.end(), '\n'));
  for (const auto& technique : effect.value().techniques)
    for (const auto& pass : technique.passes) ReadStates(pass.states);
  for (const auto& sampler : effect.value().samplers) ReadStates(sampler.states);
  return 0;
}
