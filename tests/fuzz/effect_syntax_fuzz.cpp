// libFuzzer target for the effect file front end. Whatever the bytes, expanding the includes
// (every include opens the text itself, so cycles and deep nesting come easily) and reading
// end with a description or one error line; a description's source for the compiler keeps
// every line of the text, every state it names reads as a device state or not without harm,
// and every `compile` with arguments gives an entry point or an error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/gfxutil/effect_entry.h"
#include "platform/gfxutil/effect_include.h"
#include "platform/gfxutil/effect_states.h"
#include "platform/gfxutil/effect_syntax.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsErrorLine(const std::string& text) { return text.find("): error: ") != std::string::npos; }

void ReadStates(const std::vector<vanta::gfxutil::EffectState>& states) {
  for (const vanta::gfxutil::EffectState& s : states)
    if (const auto target = vanta::gfxutil::FindEffectState(s.name)) vanta::gfxutil::EffectStateValue(*target, s.value);
}

// "compile <profile> <function>(<arguments>)" as the effect compiler reads it.
void EnterCompiles(const vanta::gfxutil::EffectSyntax& effect, const std::vector<vanta::gfxutil::EffectState>& states) {
  for (const vanta::gfxutil::EffectState& s : states) {
    const std::string_view value = s.value;
    const std::size_t open = value.find('('), close = value.rfind(')');
    if (value.substr(0, 7) != "compile" || open == std::string_view::npos || close == std::string_view::npos ||
        close < open)
      continue;
    const std::size_t name = value.find_last_of(" \t\r\n", open);
    const auto arguments = vanta::gfxutil::SplitArguments(value.substr(open + 1, close - open - 1));
    const auto entry = vanta::gfxutil::EntryWithArguments(
        effect, value.substr(name == std::string_view::npos ? 0 : name + 1, open - name - 1), arguments, "entry");
    Require(entry || entry.error().rfind("no function", 0) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto included = vanta::gfxutil::ExpandIncludes(bytes, "/fuzz/main.fx", [bytes](std::string_view name, std::string_view) {
    return std::optional<vanta::gfxutil::IncludedFile>({"/fuzz/" + std::string(name), std::string(bytes)});
  });
  if (!included) {
    Require(IsErrorLine(included.error()));
    return 0;
  }
  const std::string_view text = included.value().text;
  const auto effect = vanta::gfxutil::ReadEffectSyntax(text);
  if (!effect) {
    Require(effect.error().rfind("(", 0) == 0 && IsErrorLine(effect.error()));
    Require(IsErrorLine(included.value().Locate(effect.error())));
    return 0;
  }
  const std::string& hlsl = effect.value().hlsl;
  Require(std::count(hlsl.begin(), hlsl.end(), '\n') == std::count(text.begin(), text.end(), '\n'));
  for (const auto& technique : effect.value().techniques) {
    for (const auto& pass : technique.passes) {
      ReadStates(pass.states);
      EnterCompiles(effect.value(), pass.states);
    }
  }
  for (const auto& sampler : effect.value().samplers) ReadStates(sampler.states);
  return 0;
}
