// The table of an HLSL stage's globals, read from the uniform block SPIRV-Cross reflects.
#pragma once

#include <spirv_cross_c.h>

#include <vector>

#include "platform/gfxutil/hlsl_shader.h"

namespace vanta::gfxutil {

// The members of block type `block`; fails on a member type the table cannot describe.
gpu::ShaderResult<std::vector<HlslUniform>> ReflectUniforms(spvc_compiler compiler, spvc_type_id block);

}  // namespace vanta::gfxutil
