// The opcode table (see shader_bytecode_opcodes.h). Versions are written major << 8 | minor,
// 2_x being 2.1; a zero range means the stage does not have the opcode.
#include "platform/gpu/shader_bytecode_opcodes.h"

namespace vanta::gpu {
namespace {

struct VersionRange {
  std::uint16_t first = 0, last = 0;
};
constexpr VersionRange kNone{}, kAll{0x0100, 0x0300}, kSm2{0x0200, 0x0300}, kSm2x{0x0201, 0x0300},
    kSm3{0x0300, 0x0300}, kPs1{0x0100, 0x0103}, kPs12{0x0102, 0x0103}, kPs14{0x0104, 0x0104};

struct OpcodeInfo {
  Opcode opcode;
  const char* name;
  std::uint8_t destinations, sources;
  VersionRange vertex, pixel;
};

constexpr OpcodeInfo kOpcodes[] = {
    {Opcode::Nop, "nop", 0, 0, kAll, kAll},
    {Opcode::Mov, "mov", 1, 1, kAll, kAll},
    {Opcode::Add, "add", 1, 2, kAll, kAll},
    {Opcode::Sub, "sub", 1, 2, kAll, kAll},
    {Opcode::Mad, "mad", 1, 3, kAll, kAll},
    {Opcode::Mul, "mul", 1, 2, kAll, kAll},
    {Opcode::Rcp, "rcp", 1, 1, kAll, kSm2},
    {Opcode::Rsq, "rsq", 1, 1, kAll, kSm2},
    {Opcode::Dp3, "dp3", 1, 2, kAll, kAll},
    {Opcode::Dp4, "dp4", 1, 2, kAll, {0x0102, 0x0300}},
    {Opcode::Min, "min", 1, 2, kAll, kSm2},
    {Opcode::Max, "max", 1, 2, kAll, kSm2},
    {Opcode::Slt, "slt", 1, 2, kAll, kNone},
    {Opcode::Sge, "sge", 1, 2, kAll, kNone},
    {Opcode::Exp, "exp", 1, 1, kAll, kSm2},
    {Opcode::Log, "log", 1, 1, kAll, kSm2},
    {Opcode::Lit, "lit", 1, 1, kAll, kNone},
    {Opcode::Dst, "dst", 1, 2, kAll, kNone},
    {Opcode::Lrp, "lrp", 1, 3, kSm2, kAll},
    {Opcode::Frc, "frc", 1, 1, kAll, kSm2},
    {Opcode::M4x4, "m4x4", 1, 2, kAll, kSm2},
    {Opcode::M4x3, "m4x3", 1, 2, kAll, kSm2},
    {Opcode::M3x4, "m3x4", 1, 2, kAll, kSm2},
    {Opcode::M3x3, "m3x3", 1, 2, kAll, kSm2},
    {Opcode::M3x2, "m3x2", 1, 2, kAll, kSm2},
    {Opcode::Call, "call", 0, 1, kSm2, kSm2x},
    {Opcode::CallNz, "callnz", 0, 2, kSm2, kSm2x},
    {Opcode::Loop, "loop", 0, 2, kSm2, kSm3},
    {Opcode::Ret, "ret", 0, 0, kSm2, kSm2x},
    {Opcode::EndLoop, "endloop", 0, 0, kSm2, kSm3},
    {Opcode::Label, "label", 0, 1, kSm2, kSm2x},
    {Opcode::Dcl, "dcl", 1, 0, kAll, kSm2},
    {Opcode::Pow, "pow", 1, 2, kSm2, kSm2},
    {Opcode::Crs, "crs", 1, 2, kSm2, kSm2},
    {Opcode::Sgn, "sgn", 1, 3, kSm2, kNone},
    {Opcode::Abs, "abs", 1, 1, kSm2, kSm2},
    {Opcode::Nrm, "nrm", 1, 1, kSm2, kSm2},
    {Opcode::SinCos, "sincos", 1, 3, kSm2, kSm2},
    {Opcode::Rep, "rep", 0, 1, kSm2, kSm2x},
    {Opcode::EndRep, "endrep", 0, 0, kSm2, kSm2x},
    {Opcode::If, "if", 0, 1, kSm2, kSm2x},
    {Opcode::IfC, "ifc", 0, 2, kSm2x, kSm2x},
    {Opcode::Else, "else", 0, 0, kSm2, kSm2x},
    {Opcode::EndIf, "endif", 0, 0, kSm2, kSm2x},
    {Opcode::Break, "break", 0, 0, kSm2x, kSm2x},
    {Opcode::BreakC, "breakc", 0, 2, kSm2x, kSm2x},
    {Opcode::MovA, "mova", 1, 1, kSm2, kNone},
    {Opcode::DefB, "defb", 1, 0, kSm2, kSm2x},
    {Opcode::DefI, "defi", 1, 0, kSm2, kSm2x},
    {Opcode::TexCoord, "texcoord", 1, 0, kNone, {0x0100, 0x0104}},
    {Opcode::TexKill, "texkill", 1, 0, kNone, kAll},
    {Opcode::Tex, "texld", 1, 2, kNone, kAll},
    {Opcode::TexBem, "texbem", 1, 1, kNone, kPs1},
    {Opcode::TexBemL, "texbeml", 1, 1, kNone, kPs1},
    {Opcode::TexReg2Ar, "texreg2ar", 1, 1, kNone, kPs1},
    {Opcode::TexReg2Gb, "texreg2gb", 1, 1, kNone, kPs1},
    {Opcode::TexM3x2Pad, "texm3x2pad", 1, 1, kNone, kPs1},
    {Opcode::TexM3x2Tex, "texm3x2tex", 1, 1, kNone, kPs1},
    {Opcode::TexM3x3Pad, "texm3x3pad", 1, 1, kNone, kPs1},
    {Opcode::TexM3x3Tex, "texm3x3tex", 1, 1, kNone, kPs1},
    {Opcode::TexM3x3Spec, "texm3x3spec", 1, 2, kNone, kPs1},
    {Opcode::TexM3x3VSpec, "texm3x3vspec", 1, 1, kNone, kPs1},
    {Opcode::ExpP, "expp", 1, 1, kAll, kSm2},
    {Opcode::LogP, "logp", 1, 1, kAll, kSm2},
    {Opcode::Cnd, "cnd", 1, 3, kNone, {0x0100, 0x0104}},
    {Opcode::Def, "def", 1, 0, kAll, kAll},
    {Opcode::TexReg2Rgb, "texreg2rgb", 1, 1, kNone, kPs12},
    {Opcode::TexDp3Tex, "texdp3tex", 1, 1, kNone, kPs12},
    {Opcode::TexM3x2Depth, "texm3x2depth", 1, 1, kNone, {0x0103, 0x0103}},
    {Opcode::TexDp3, "texdp3", 1, 1, kNone, kPs12},
    {Opcode::TexM3x3, "texm3x3", 1, 1, kNone, kPs12},
    {Opcode::TexDepth, "texdepth", 1, 0, kNone, kPs14},
    {Opcode::Cmp, "cmp", 1, 3, kNone, {0x0102, 0x0300}},
    {Opcode::Bem, "bem", 1, 2, kNone, kPs14},
    {Opcode::Dp2Add, "dp2add", 1, 3, kNone, kSm2},
    {Opcode::Dsx, "dsx", 1, 1, kNone, kSm2x},
    {Opcode::Dsy, "dsy", 1, 1, kNone, kSm2x},
    {Opcode::TexLdd, "texldd", 1, 4, kNone, kSm2x},
    {Opcode::SetP, "setp", 1, 2, kSm2x, kSm2x},
    {Opcode::TexLdl, "texldl", 1, 2, kSm3, kSm3},
    {Opcode::BreakP, "breakp", 0, 1, kSm2x, kSm2x},
    {Opcode::Phase, "phase", 0, 0, kNone, kPs14},
};

const OpcodeInfo* Find(std::uint16_t opcode) {
  for (const OpcodeInfo& info : kOpcodes) {
    if (static_cast<std::uint16_t>(info.opcode) == opcode) return &info;
  }
  return nullptr;
}

}  // namespace

const char* OpcodeName(Opcode opcode) {
  const OpcodeInfo* info = Find(static_cast<std::uint16_t>(opcode));
  return info ? info->name : "unknown";
}

std::optional<OperandShape> ShapeOf(std::uint16_t code, const ShaderProgram& program) {
  const OpcodeInfo* info = Find(code);
  if (!info) return std::nullopt;
  const VersionRange range = program.stage == ShaderStage::Vertex ? info->vertex : info->pixel;
  const std::uint16_t version = static_cast<std::uint16_t>(program.major << 8 | program.minor);
  if (version < range.first || version > range.last) return std::nullopt;

  OperandShape shape{OperandLayout::Plain, info->destinations != 0, info->sources};
  const bool sm3 = program.major >= 3, ps14 = version == 0x0104;
  switch (info->opcode) {
    case Opcode::Dcl: shape.layout = OperandLayout::Declaration; break;
    case Opcode::Def: case Opcode::DefI: shape.layout = OperandLayout::Literal4; break;
    case Opcode::DefB: shape.layout = OperandLayout::Literal1; break;
    // Shader model 2 passes sincos two constant registers of series coefficients, and sgn two
    // scratch registers; shader model 3 dropped both.
    case Opcode::SinCos: case Opcode::Sgn: shape.sources = sm3 ? 1 : 3; break;
    // tex t# and texcoord t# read their own stage; 1.4's texld/texcrd name a source register.
    case Opcode::Tex: shape.sources = program.major >= 2 ? 2 : (ps14 ? 1 : 0); break;
    case Opcode::TexCoord: shape.sources = ps14 ? 1 : 0; break;
    default: break;
  }
  return shape;
}

}  // namespace vanta::gpu
