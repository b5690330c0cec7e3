// Texture operations and arguments: which arguments each operation reads, and their formulas as
// GLSL expressions; and the fog formulas both shader stages use.
#pragma once

#include <cstdint>
#include <string>

namespace vanta::gpu {

enum class Channels { Colour, Alpha };  // rgb as a vec3, or alpha as a float

bool IsKnownOp(std::uint32_t op);
bool OpReadsArgument(std::uint32_t op, int argument);  // argument 0, 1 or 2
bool OpReadsTextureAlpha(std::uint32_t op);            // the stage's own texture alpha
bool IsBumpOp(std::uint32_t op);

// The value of a texture argument (register and modifiers) at `stage`.
std::string ArgumentGlsl(std::uint8_t argument, int stage, Channels channels);
// The result of `op` at `stage` with its arguments [Arg0, Arg1, Arg2], before clamping.
std::string OpGlsl(std::uint8_t op, int stage, Channels channels, const std::uint8_t (&args)[3]);

// `float FogFactor(float distance)` for a fog mode (exp, exp2 or linear).
std::string FogFunctionGlsl(std::uint8_t formula);

}  // namespace vanta::gpu
