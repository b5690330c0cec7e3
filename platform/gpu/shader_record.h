// The record a shader translator hands the device: GLSL 330 core text for one stage and
// everything the device needs to link it and feed it, with no need to read the text.
//
// Conventions the text follows (shared with the fixed-function generator, so a translated stage
// links with a generated one on the other side):
//  - vertex inputs are `layout(location = N) in vec4` attributes; (usage, index) pairs with a
//    location in renderer_layout.h's `attribute` table take that location and its name
//    (AttributeName); other pairs take the lowest locations the shader leaves free, named
//    a_<usage><index>;
//  - stage links are the varyings v_diffuse (COLOR0), v_specular (COLOR1), v_texCoordN
//    (TEXCOORDn, vec4) and v_fog (float); other semantics travel as v_<usage><index> (vec4).
//    A vertex stage declares and writes the whole standard set (unwritten ones carry (0,0,0,1),
//    fog 1), so any pixel stage, generated or translated, links with it;
//  - the vertex stage maps Direct3D clip space to GL as the generated vertex shader does:
//    `viewport` of the FrameValues uniform block (kFrameValuesGlsl) gives the half-pixel
//    offset, y is flipped and depth 0..w becomes -w..w; without a point-size output the point
//    size is the block's `point` render states;
//  - pixel colour outputs are fragColour (location 0) and fragColour1..3; depth is gl_FragDepth.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vanta::gpu {

enum class ShaderStage : std::uint8_t { Vertex, Pixel };
enum class SamplerKind : std::uint8_t { Unknown, Flat, Cube, Volume };  // Flat: a 2D texture

// One value crossing a stage boundary. `usage` is a declaration usage (declusage::*).
struct ShaderInput {
  std::uint8_t usage = 0, usageIndex = 0;
  std::string name;                       // attribute or varying name in the text
  std::optional<std::uint32_t> location;  // vertex inputs: the attribute location
};
struct ShaderOutput {
  std::uint8_t usage = 0, usageIndex = 0;
  std::string name;  // varying, gl_Position, gl_PointSize, fragColourN or gl_FragDepth
  std::optional<std::uint32_t> location;  // pixel colour outputs: the draw buffer
  bool written = true;  // false: declared for linking only, holds its default
};

struct ShaderSampler {
  // s#: for pixel shaders the sampler (and, before 2.x, texture stage) of that number; for
  // vertex shaders 3.0 s0..s3, Direct3D's vertex samplers; for HLSL the unit of register(sN) or
  // the one the compiler chose.
  std::uint32_t registerIndex = 0;
  SamplerKind kind = SamplerKind::Flat;
  bool declared = true;  // false: the kind was inferred from the instructions that sample it
  std::string name;      // uniform sampler name; set its unit with glUniform1i
};

// A constant register file the text reads as a uniform array: `uniform vec4 vs_c[count]`,
// `uniform ivec4 ps_i[count]`, `uniform bool vs_b[count]`. count 0: not declared.
struct RegisterFile {
  std::string uniform;
  std::uint32_t count = 0;
};

// Float constant registers the text reads from a std140 uniform block laid out as registers
// (register n at byte 16 n), as compiled HLSL globals are. Empty name: none.
struct RegisterBlock {
  std::string name;
  std::uint32_t size = 0;  // bytes
};

// A constant the program defines itself (def, defi, defb). It overrides the register it names
// for this program, as in Direct3D, whatever the device's constant holds.
struct DefinedConstant {
  enum class Kind : std::uint8_t { Float, Int, Bool };
  Kind kind = Kind::Float;
  std::uint32_t registerIndex = 0;
  std::array<float, 4> floats{};        // Float
  std::array<std::int32_t, 4> ints{};   // Int; Bool in ints[0]
};

struct TranslatedShader {
  ShaderStage stage = ShaderStage::Vertex;
  std::uint8_t major = 0, minor = 0;  // shader model; 2.x is minor 1
  std::string glsl;
  std::vector<ShaderInput> inputs;
  std::vector<ShaderOutput> outputs;
  std::vector<ShaderSampler> samplers;
  RegisterFile floats, ints, bools;
  RegisterBlock registerBlock;
  std::vector<DefinedConstant> constants;
  bool usesFrameValues = false;  // the text declares the FrameValues uniform block
  bool flatColours = false;             // v_diffuse and v_specular are `flat`
};

// A value or the reason there is none. No exception crosses the translators' interfaces.
template <class T>
class ShaderResult {
 public:
  ShaderResult(T value) : state_(std::move(value)) {}  // NOLINT: results convert implicitly
  static ShaderResult Failure(std::string message) { return ShaderResult(Error{std::move(message)}); }

  explicit operator bool() const { return std::holds_alternative<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const std::string& error() const {
    static const std::string none;
    return *this ? none : std::get<Error>(state_).message;
  }

 private:
  struct Error {
    std::string message;
  };
  explicit ShaderResult(Error error) : state_(std::move(error)) {}
  std::variant<T, Error> state_;
};

}  // namespace vanta::gpu
