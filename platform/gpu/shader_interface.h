// The stage interface every shader translator writes (see shader_record.h for the conventions):
// attribute bindings by (usage, index), varying names, the vertex stage's standard outputs and
// Direct3D-to-GL position mapping, and the pixel stage's colour outputs. One place, so the
// bytecode translator and the HLSL compiler cannot drift apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gpu {

using UsagePair = std::pair<std::uint8_t, std::uint8_t>;  // (usage, usage index)

// Attribute inputs for the (usage, index) pairs a vertex stage reads, in the order given.
// Fails when a pair repeats or more pairs are asked for than there are locations.
ShaderResult<std::vector<ShaderInput>> BindVertexInputs(const std::vector<UsagePair>& pairs);
// `layout(location = N) in vec4 name;` for each input.
std::string VertexInputDeclarations(const std::vector<ShaderInput>& inputs);

struct Varying {
  std::uint8_t usage = 0, usageIndex = 0;
  std::string name;
  int components = 4;  // 4, or 1 for fog
};
// The varying that carries (usage, index) between stages.
Varying VaryingOf(std::uint8_t usage, std::uint8_t usageIndex);
// COLOR0, COLOR1, TEXCOORD0..7 and FOG: what every vertex stage declares.
std::vector<Varying> StandardVaryings();
bool IsStandardVarying(std::uint8_t usage, std::uint8_t usageIndex);
// "out vec4 v_diffuse;\n" (or `in`, `flat`, `float`).
std::string VaryingDeclaration(const Varying& varying, bool output, bool flatColours);
// The value a vertex stage gives a varying it does not write.
std::string VaryingDefault(const Varying& varying);
// A stage's text with its colour varyings declared `flat` (for flat shading), whichever way
// it declared them.
std::string WithFlatColours(std::string text);

// The varyings a vertex stage declares: the standard set, and any other it writes.
class VertexVaryings {
 public:
  VertexVaryings();
  // Marks the varying written (adding it when it is not standard); false when it already was.
  bool Write(const Varying& varying);
  // Declarations of all; statements giving each standard one its default.
  std::string Declarations(bool flatColours) const;
  std::string Defaults() const;
  void AppendOutputs(std::vector<ShaderOutput>& outputs) const;

 private:
  std::vector<Varying> varyings_;
  std::vector<bool> written_;
};

// A vec4 expression holding the first `components` components of `value` (a GLSL expression
// of that many components), padded as Direct3D pads partial registers: (0, 0, 0, 1).
std::string PaddedVec4(const std::string& value, int components);

// Statements setting gl_Position from a Direct3D clip-space vec4 expression (an lvalue or a
// plain variable name, read several times).
std::string PositionFromClipSpace(std::string_view clip);
// Statement setting gl_PointSize from a size expression, or from the point-size render state
// when `size` is empty; clamped to the render state's minimum and maximum either way.
std::string PointSizeStatement(std::string_view size);

// The pixel stage's colour output `index` (0..3).
std::string ColourOutputName(std::uint32_t index);
std::string ColourOutputDeclaration(std::uint32_t index);

}  // namespace vanta::gpu
