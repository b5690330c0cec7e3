// Direct3D 9 shader token streams (the published format) read into a program record:
// vs_1_1, vs_2_0, vs_2_x, vs_3_0, ps_1_1 to ps_1_4, ps_2_0, ps_2_x and ps_3_0 (the software
// profiles read as their hardware ones). The version token, then instruction tokens with their
// destination, source and relative-address parameter tokens, dcl/def/defi/defb, comments
// (skipped) and the end token.
//
// Every word is read through the bounds-checked ByteReader. A stream that is short, truncated,
// unterminated or carries an opcode, register or operand count its version does not define
// gives an error naming the word where reading stopped; nothing is read past the input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/shader_record.h"

namespace vanta::gpu {

// Instruction opcodes (their published values).
enum class Opcode : std::uint16_t {
  Nop = 0, Mov, Add, Sub, Mad, Mul, Rcp, Rsq, Dp3, Dp4, Min, Max, Slt, Sge, Exp, Log, Lit, Dst,
  Lrp, Frc, M4x4, M4x3, M3x4, M3x3, M3x2, Call, CallNz, Loop, Ret, EndLoop, Label, Dcl, Pow,
  Crs, Sgn, Abs, Nrm, SinCos, Rep, EndRep, If, IfC, Else, EndIf, Break, BreakC, MovA, DefB,
  DefI,
  TexCoord = 64, TexKill, Tex, TexBem, TexBemL, TexReg2Ar, TexReg2Gb, TexM3x2Pad, TexM3x2Tex,
  TexM3x3Pad, TexM3x3Tex, TexM3x3Spec = 76, TexM3x3VSpec, ExpP, LogP, Cnd, Def, TexReg2Rgb,
  TexDp3Tex, TexM3x2Depth, TexDp3, TexM3x3, TexDepth, Cmp, Bem, Dp2Add, Dsx, Dsy, TexLdd, SetP,
  TexLdl, BreakP,
  Phase = 0xFFFD,
};

// Register types (their published values).
enum class RegisterType : std::uint8_t {
  Temp = 0, Input = 1, Const = 2, Address = 3, Texture = 3, RastOut = 4, AttrOut = 5,
  TexCrdOut = 6, Output = 6, ConstInt = 7, ColorOut = 8, DepthOut = 9, Sampler = 10,
  Const2 = 11, Const3 = 12, Const4 = 13, ConstBool = 14, Loop = 15, TempFloat16 = 16,
  Misc = 17, Label = 18, Predicate = 19,
};

enum class SourceModifier : std::uint8_t {
  None = 0, Negate, Bias, BiasNegate, Sign, SignNegate, Complement, X2, X2Negate, DivideZ,
  DivideW, Abs, AbsNegate, Not,
};

// Comparisons of ifc, breakc and setp (the instruction's control bits).
enum class Comparison : std::uint8_t { Greater = 1, Equal, GreaterEqual, Less, NotEqual, LessEqual };

// texld's control bits from shader model 2.
inline constexpr std::uint8_t kTexLdProject = 1, kTexLdBias = 2;

// Relative addressing: register[address.component + number].
struct RelativeAddress {
  RegisterType type = RegisterType::Address;  // a0 or aL
  std::uint8_t component = 0;                 // 0..3
};

struct SourceOperand {
  RegisterType type = RegisterType::Temp;
  std::uint32_t number = 0;
  std::uint8_t swizzle = 0xE4;  // two bits a component, x first; 0xE4 is .xyzw
  SourceModifier modifier = SourceModifier::None;
  bool relative = false;
  RelativeAddress address;
};

struct DestinationOperand {
  RegisterType type = RegisterType::Temp;
  std::uint32_t number = 0;
  std::uint8_t writeMask = 0xF;  // bit 0 x .. bit 3 w
  bool saturate = false, partialPrecision = false, centroid = false;
  std::int8_t shift = 0;  // result scale 2^shift (pixel shaders 1.x: _x2 1, _d2 -1, ...)
  bool relative = false;
  RelativeAddress address;
};

struct Instruction {
  Opcode opcode = Opcode::Nop;
  std::uint8_t control = 0;  // comparison or texld variant
  bool coissue = false, predicated = false;
  std::size_t word = 0;  // where the instruction token stands in the stream
  bool hasDestination = false;
  DestinationOperand destination;
  std::uint8_t sourceCount = 0;
  std::array<SourceOperand, 4> sources{};
  SourceOperand predicate;  // when predicated
  // dcl: the usage and index of an input or output register, or a sampler's kind.
  std::uint8_t usage = 0, usageIndex = 0;
  SamplerKind samplerKind = SamplerKind::Unknown;
  // def (float bits), defi and defb (one value).
  std::array<std::uint32_t, 4> literal{};
};

struct ShaderProgram {
  ShaderStage stage = ShaderStage::Vertex;
  std::uint8_t major = 0, minor = 0;  // 2.x and the software profiles read as minor 1 / 0
  std::vector<Instruction> instructions;

  bool AtLeast(int wantMajor, int wantMinor) const {
    return major > wantMajor || (major == wantMajor && minor >= wantMinor);
  }
};

ShaderResult<ShaderProgram> ParseShaderBytecode(std::span<const std::uint8_t> bytes);

// How many registers of `type` the program's stage and version have (0: none).
std::uint32_t RegisterCount(const ShaderProgram& program, RegisterType type);

// The instruction's assembly name ("mad", "texm3x3pad" ...), for messages.
const char* OpcodeName(Opcode opcode);

}  // namespace vanta::gpu
