// Arithmetic and flow-control instructions of the bytecode translator, with their published
// formulas: scalar instructions read the component a replicate swizzle selects (w without
// one); rsq, log and pow work on the absolute value; loops run at most 255 times, as in
// Direct3D.
#include "platform/gpu/shader_bytecode_glsl_writer.h"

#include <algorithm>

namespace vanta::gpu {
namespace {

// Rows of a matrix instruction: registers number, number + 1, ...
SourceOperand Row(const SourceOperand& base, std::uint32_t row) {
  SourceOperand s = base;
  s.number += row;
  return s;
}

}  // namespace

std::string ShaderGlslWriter::Comparison(std::uint8_t control, const std::string& a,
                                         const std::string& b, bool componentwise) {
  static const char* const kScalar[] = {">", "==", ">=", "<", "!=", "<="};
  static const char* const kVector[] = {"greaterThan", "equal", "greaterThanEqual", "lessThan",
                                        "notEqual", "lessThanEqual"};
  if (control < 1 || control > 6) {
    Fail("unknown comparison");
    return "false";
  }
  if (componentwise) return std::string(kVector[control - 1]) + "(" + a + ", " + b + ")";
  return "(" + a + " " + kScalar[control - 1] + " " + b + ")";
}

std::optional<std::string> ShaderGlslWriter::ArithmeticValue(const Instruction& in) {
  const auto src = [&](int i) { return Source(in.sources[i]); };
  const auto scalar = [&](int i) { return Scalar(in.sources[i]); };
  const auto matrix = [&](int rows, bool four) {
    std::string s = "vec4(";
    for (int r = 0; r < 4; ++r) {
      if (r) s += ", ";
      if (r >= rows) {
        s += "0.0";
        continue;
      }
      const std::string row = Source(Row(in.sources[1], static_cast<std::uint32_t>(r)));
      s += four ? "dot(" + src(0) + ", " + row + ")" : "dot(" + src(0) + ".xyz, " + row + ".xyz)";
    }
    return s + ")";
  };
  const bool vertex1x = vertex_ && program_.major < 2;
  switch (in.opcode) {
    case Opcode::Mov: case Opcode::MovA: return src(0);
    case Opcode::Add: return src(0) + " + " + src(1);
    case Opcode::Sub: return src(0) + " - " + src(1);
    case Opcode::Mul: return src(0) + " * " + src(1);
    case Opcode::Mad: return src(0) + " * " + src(1) + " + " + src(2);
    case Opcode::Rcp: return "vec4(1.0 / " + scalar(0) + ")";
    case Opcode::Rsq: return "vec4(inversesqrt(abs(" + scalar(0) + ")))";
    case Opcode::Dp3: return "vec4(dot(" + src(0) + ".xyz, " + src(1) + ".xyz))";
    case Opcode::Dp4: return "vec4(dot(" + src(0) + ", " + src(1) + "))";
    case Opcode::Min: return "min(" + src(0) + ", " + src(1) + ")";
    case Opcode::Max: return "max(" + src(0) + ", " + src(1) + ")";
    case Opcode::Slt: return "vec4(lessThan(" + src(0) + ", " + src(1) + "))";
    case Opcode::Sge: return "vec4(greaterThanEqual(" + src(0) + ", " + src(1) + "))";
    case Opcode::Exp: return "vec4(exp2(" + scalar(0) + "))";
    case Opcode::Log: return "vec4(log2(abs(" + scalar(0) + ")))";
    case Opcode::ExpP:
      if (!vertex1x) return "vec4(exp2(" + scalar(0) + "))";
      helpers_.insert("expp");
      return "d3d_expp(" + scalar(0) + ")";
    case Opcode::LogP:
      if (!vertex1x) return "vec4(log2(abs(" + scalar(0) + ")))";
      helpers_.insert("logp");
      return "d3d_logp(" + scalar(0) + ")";
    case Opcode::Lit:
      helpers_.insert("lit");
      return "d3d_lit(" + src(0) + ")";
    case Opcode::Dst:
      return "vec4(1.0, " + src(0) + ".y * " + src(1) + ".y, " + src(0) + ".z, " + src(1) + ".w)";
    case Opcode::Lrp: return "mix(" + src(2) + ", " + src(1) + ", " + src(0) + ")";
    case Opcode::Frc: return "fract(" + src(0) + ")";
    case Opcode::M4x4: return matrix(4, true);
    case Opcode::M4x3: return matrix(3, true);
    case Opcode::M3x4: return matrix(4, false);
    case Opcode::M3x3: return matrix(3, false);
    case Opcode::M3x2: return matrix(2, false);
    case Opcode::Pow: return "vec4(pow(abs(" + scalar(0) + "), " + scalar(1) + "))";
    case Opcode::Crs: return "vec4(cross(" + src(0) + ".xyz, " + src(1) + ".xyz), 0.0)";
    case Opcode::Sgn: return "sign(" + src(0) + ")";
    case Opcode::Abs: return "abs(" + src(0) + ")";
    case Opcode::Nrm: {
      const std::string x = src(0);
      return x + " * inversesqrt(dot(" + x + ".xyz, " + x + ".xyz))";
    }
    case Opcode::SinCos: {
      const std::string x = scalar(0);
      return "vec4(cos(" + x + "), sin(" + x + "), 0.0, 0.0)";
    }
    case Opcode::Cnd: return "mix(" + src(2) + ", " + src(1) + ", greaterThan(" + src(0) + ", vec4(0.5)))";
    case Opcode::Cmp: return "mix(" + src(2) + ", " + src(1) + ", greaterThanEqual(" + src(0) + ", vec4(0.0)))";
    case Opcode::Dp2Add:
      return "vec4(dot(" + src(0) + ".xy, " + src(1) + ".xy) + " + scalar(2) + ")";
    case Opcode::Dsx: return "dFdx(" + src(0) + ")";
    case Opcode::Dsy: return "dFdy(" + src(0) + ")";  // GL's window y runs down the frame, as D3D's
    default: return std::nullopt;
  }
}

bool ShaderGlslWriter::FlowControl(const Instruction& in) {
  const auto open = [&](Block block, const std::string& text, const std::string& name = {}) {
    Line(text);
    blocks_.push_back({block, name});
  };
  // Closes the innermost block when it is one of `kinds`; its name, or nothing.
  const auto close = [&](std::initializer_list<Block> kinds) -> std::optional<std::string> {
    if (blocks_.empty() || std::find(kinds.begin(), kinds.end(), blocks_.back().kind) == kinds.end()) {
      Fail(std::string(OpcodeName(in.opcode)) + " without its opening instruction");
      return std::nullopt;
    }
    std::string name = blocks_.back().name;
    blocks_.pop_back();
    return name;
  };
  const auto insideLoop = [&] {
    return std::any_of(blocks_.begin(), blocks_.end(),
                       [](const OpenBlock& b) { return b.kind == Block::Loop || b.kind == Block::Rep; });
  };
  const auto call = [&](const SourceOperand& label) {
    if (label.type != RegisterType::Label) Fail("call of a register that is no label");
    functions_.back().calls.insert(label.number);
    return "label" + std::to_string(label.number) + "();";
  };
  switch (in.opcode) {
    case Opcode::If: open(Block::If, "if (" + Condition(in.sources[0]) + ") {"); return true;
    case Opcode::IfC:
      open(Block::If, "if " + Comparison(in.control, Scalar(in.sources[0]), Scalar(in.sources[1]), false) + " {");
      return true;
    case Opcode::Else:
      if (blocks_.empty() || blocks_.back().kind != Block::If) {
        Fail("else without if");
        return true;
      }
      blocks_.back().kind = Block::Else;
      Line("} else {");
      return true;
    case Opcode::EndIf:
      if (close({Block::If, Block::Else})) Line("}");
      return true;
    case Opcode::Loop: {
      if (in.sources[1].type != RegisterType::ConstInt) Fail("loop without an integer register");
      loop_ = true;
      const std::string n = NewName("loop"), control = IntConstant(in.sources[1].number);
      // aL runs from i#.y in steps of i#.z, i#.x times; an inner loop gives it back on leaving.
      open(Block::Loop, "{ int saved" + n + " = aL; ivec4 " + n + " = " + control + "; aL = " + n + ".y;", n);
      Line("for (int i" + n + " = 0; i" + n + " < clamp(" + n + ".x, 0, 255); ++i" + n + ", aL += " + n + ".z) {");
      return true;
    }
    case Opcode::EndLoop:
      if (const auto n = close({Block::Loop})) Line("} aL = saved" + *n + "; }");
      return true;
    case Opcode::Rep: {
      if (in.sources[0].type != RegisterType::ConstInt) Fail("rep without an integer register");
      const std::string n = NewName("rep");
      open(Block::Rep, "for (int " + n + " = 0; " + n + " < clamp(" + IntConstant(in.sources[0].number) +
                           ".x, 0, 255); ++" + n + ") {");
      return true;
    }
    case Opcode::EndRep:
      if (close({Block::Rep})) Line("}");
      return true;
    case Opcode::Break:
      if (!insideLoop()) Fail("break outside a loop");
      Line("break;");
      return true;
    case Opcode::BreakC:
      if (!insideLoop()) Fail("break outside a loop");
      Line("if " + Comparison(in.control, Scalar(in.sources[0]), Scalar(in.sources[1]), false) + " break;");
      return true;
    case Opcode::BreakP:
      if (!insideLoop()) Fail("break outside a loop");
      Line("if (" + Condition(in.sources[0]) + ") break;");
      return true;
    case Opcode::Call: Line(call(in.sources[0])); return true;
    case Opcode::CallNz: Line("if (" + Condition(in.sources[1]) + ") " + call(in.sources[0])); return true;
    default: return false;
  }
}

}  // namespace vanta::gpu
