// Entry points for `compile` statements that pass arguments (`compile vs_2_0 Main(true, 3)`):
// the shader compiler takes no arguments for an entry point, so the call is written out as a
// function of its own. The arguments go to the called function's `uniform` parameters in order;
// its other parameters, with their semantics, and its return value become the new function's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfxutil/effect_syntax.h"
#include "platform/gpu/shader_record.h"

namespace vanta::gfxutil {

// The arguments of a call as written, split at the commas outside brackets; none for "".
std::vector<std::string_view> SplitArguments(std::string_view arguments);

// The source of function `entryName`, calling `function` with `arguments`, to append to the
// effect's HLSL. Fails when no function of that name takes that many uniform arguments.
gpu::ShaderResult<std::string> EntryWithArguments(const EffectSyntax& syntax, std::string_view function,
                                                  const std::vector<std::string_view>& arguments,
                                                  std::string_view entryName);

}  // namespace vanta::gfxutil
