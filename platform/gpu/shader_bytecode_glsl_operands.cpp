// Register, source and destination expressions of the bytecode translator.
#include "platform/gpu/shader_bytecode_glsl_writer.h"

namespace vanta::gpu {
namespace {

const char kComponents[] = "xyzw";

int MaskCount(std::uint8_t mask) { return __builtin_popcount(mask & 0xF); }

std::string Modified(SourceModifier modifier, const std::string& x) {
  switch (modifier) {
    case SourceModifier::Negate: return "(-" + x + ")";
    case SourceModifier::Bias: return "(" + x + " - 0.5)";
    case SourceModifier::BiasNegate: return "(0.5 - " + x + ")";
    case SourceModifier::Sign: return "(2.0 * " + x + " - 1.0)";
    case SourceModifier::SignNegate: return "(1.0 - 2.0 * " + x + ")";
    case SourceModifier::Complement: return "(1.0 - " + x + ")";
    case SourceModifier::X2: return "(2.0 * " + x + ")";
    case SourceModifier::X2Negate: return "(-2.0 * " + x + ")";
    case SourceModifier::DivideZ: return "(" + x + " / " + x + ".z)";
    case SourceModifier::DivideW: return "(" + x + " / " + x + ".w)";
    case SourceModifier::Abs: return "abs(" + x + ")";
    case SourceModifier::AbsNegate: return "(-abs(" + x + "))";
    default: return x;
  }
}

}  // namespace

std::string SwizzleSuffix(std::uint8_t swizzle) {
  if (swizzle == 0xE4) return "";
  std::string s = ".";
  for (int i = 0; i < 4; ++i) s += kComponents[(swizzle >> (2 * i)) & 3];
  return s;
}

std::string MaskSuffix(std::uint8_t mask) {
  std::string s = ".";
  for (int i = 0; i < 4; ++i) {
    if (mask & (1 << i)) s += kComponents[i];
  }
  return s;
}

std::string ShaderGlslWriter::TexCoord(std::uint32_t stage) {
  if (stage >= MaxTextureStages) {
    Fail("texture coordinates of a stage that does not exist");
    return "vec4(0.0)";
  }
  texCoords_.set(stage);
  return "v_texCoord" + std::to_string(stage);
}

std::string ShaderGlslWriter::FloatConstant(std::uint32_t number, bool relative,
                                            const std::string& index) {
  std::string value;
  if (relative) {
    relativeFloats_ = true;
    value = prefix_ + "cAt(" + index + ")";
  } else if (floatDefs_.count(number)) {
    value = prefix_ + "d" + std::to_string(number);
  } else {
    floats_ = std::max(floats_, number + 1);
    value = prefix_ + "c[" + std::to_string(number) + "]";
  }
  // Pixel shaders 1.x see their constants clamped to [-1, 1].
  return pixel1x_ ? "clamp(" + value + ", -1.0, 1.0)" : value;
}

std::string ShaderGlslWriter::RelativeIndex(const RelativeAddress& address, std::uint32_t number) {
  if (address.type == RegisterType::Loop) {
    loop_ = true;
    return "aL + " + std::to_string(number);
  }
  address_ = true;
  return std::string("a0.") + kComponents[address.component] + " + " + std::to_string(number);
}

std::string ShaderGlslWriter::Register(RegisterType type, std::uint32_t number, bool relative,
                                       const RelativeAddress& address) {
  if (number >= RegisterCount(program_, type)) {  // rows of a matrix, t(n) of a texture instruction
    Fail("register type " + std::to_string(static_cast<int>(type)) + " number " + std::to_string(number) +
         " does not exist in this shader version");
    return "vec4(0.0)";
  }
  const std::string index = relative ? RelativeIndex(address, number) : std::to_string(number);
  const std::string n = std::to_string(number);
  switch (type) {
    case RegisterType::Temp:
      temps_ = std::max(temps_, number + 1);
      return "r" + n;
    case RegisterType::Input:
      if (vertex_ || program_.major >= 3) {
        inputsRead_.set(number);
        if (!relative) return "v[" + n + "]";
        return "v[clamp(" + index + ", 0, " + std::to_string(vertex_ ? 15 : 9) + ")]";
      }
      colourInputs_.set(number);
      return number == 0 ? "v_diffuse" : "v_specular";
    case RegisterType::Const: return FloatConstant(number, relative, index);
    case RegisterType::Texture:  // the address register a0 in vertex shaders
      if (vertex_) {
        address_ = true;
        return "vec4(a0)";
      }
      if (pixel1x_ && program_.minor <= 3) {
        textureRegisters_.set(number);
        return "t" + n;
      }
      return TexCoord(number);
    case RegisterType::Loop:
      loop_ = true;
      return "vec4(float(aL))";
    case RegisterType::Predicate:
      predicate_ = true;
      return "vec4(p0)";
    case RegisterType::Misc:
      if (number == 0) {
        position_ = true;
        return "vec4(gl_FragCoord.xy - 0.5, 0.0, 1.0)";  // pixel centres at integers
      }
      face_ = true;
      return "vec4(gl_FrontFacing ? 1.0 : -1.0)";
    default:
      Fail("register type " + std::to_string(static_cast<int>(type)) + " cannot be read");
      return "vec4(0.0)";
  }
}

std::string ShaderGlslWriter::Source(const SourceOperand& s) {
  if (s.type == RegisterType::Sampler || s.type == RegisterType::Label ||
      s.type == RegisterType::ConstBool || s.type == RegisterType::ConstInt) {
    Fail("a sampler, label, bool or int register is used as a value");
    return "vec4(0.0)";
  }
  const std::string value = Register(s.type, s.number, s.relative, s.address) + SwizzleSuffix(s.swizzle);
  if (s.modifier == SourceModifier::Not) {
    Fail("the not modifier on a value");
    return value;
  }
  return Modified(s.modifier, value);
}

std::string ShaderGlslWriter::Scalar(const SourceOperand& s) { return Source(s) + ".w"; }

std::string ShaderGlslWriter::IntConstant(std::uint32_t number) {
  if (intDefs_.count(number)) return prefix_ + "di" + std::to_string(number);
  ints_ = std::max(ints_, number + 1);
  return prefix_ + "i[" + std::to_string(number) + "]";
}

std::string ShaderGlslWriter::Condition(const SourceOperand& s) {
  std::string value;
  if (s.type == RegisterType::ConstBool) {
    if (boolDefs_.count(s.number)) {
      value = prefix_ + "db" + std::to_string(s.number);
    } else {
      bools_ = std::max(bools_, s.number + 1);
      value = prefix_ + "b[" + std::to_string(s.number) + "]";
    }
  } else if (s.type == RegisterType::Predicate) {
    predicate_ = true;
    value = std::string("p0.") + kComponents[s.swizzle & 3];
  } else {
    Fail("a condition that is neither a bool constant nor the predicate");
    return "false";
  }
  return s.modifier == SourceModifier::Not ? "!" + value : value;
}

std::optional<ShaderGlslWriter::Target> ShaderGlslWriter::DestinationTarget(const DestinationOperand& d) {
  const std::string n = std::to_string(d.number);
  if (d.relative && !(vertex_ && d.type == RegisterType::Output)) {
    Fail("relative addressing of a destination other than an output register");
    return std::nullopt;
  }
  switch (d.type) {
    case RegisterType::Temp:
      temps_ = std::max(temps_, d.number + 1);
      return Target{"r" + n};
    case RegisterType::Texture:
      if (vertex_) {
        address_ = true;
        return Target{"a0", ValueKind::Int4};
      }
      if (pixel1x_ && program_.minor <= 3) {
        textureRegisters_.set(d.number);
        return Target{"t" + n};
      }
      break;
    case RegisterType::Predicate:
      predicate_ = true;
      return Target{"p0", ValueKind::Bool4};
    case RegisterType::RastOut:
      legacyOutputs_.set(d.number);
      return Target{d.number == 0 ? "oPos" : (d.number == 1 ? "oFog" : "oPts"),
                    d.number == 0 ? ValueKind::Float4 : ValueKind::Float1};
    case RegisterType::AttrOut:
      legacyOutputs_.set(3 + d.number);
      return Target{"oD" + n};
    case RegisterType::Output:  // oT# before shader model 3
      if (program_.major < 3) {
        legacyOutputs_.set(5 + d.number);
        return Target{"oT" + n};
      }
      if (!d.relative) return Target{"o[" + n + "]"};
      return Target{"o[clamp(" + RelativeIndex(d.address, d.number) + ", 0, 11)]"};
    case RegisterType::ColorOut:
      colourOutputs_.set(d.number);
      return Target{"oC" + n};
    case RegisterType::DepthOut:
      depth_ = true;
      return Target{"oDepth", ValueKind::Float1};
    default: break;
  }
  Fail("register type " + std::to_string(static_cast<int>(d.type)) + " cannot be written");
  return std::nullopt;
}

std::string ShaderGlslWriter::Store(const Instruction& in, const std::string& value, ValueKind valueKind) {
  const auto target = DestinationTarget(in.destination);
  if (!target) return "";
  std::uint8_t mask = in.destination.writeMask;
  if (mask == 0) mask = 0xF;
  if (target->kind == ValueKind::Float1) mask &= -mask;  // scalars take the first written component
  if ((target->kind == ValueKind::Bool4) != (valueKind == ValueKind::Bool4)) {
    Fail("the predicate register written with a number, or a number register with a comparison");
    return "";
  }
  auto assignment = [&](std::uint8_t m) {
    const std::string from = value + MaskSuffix(m);
    const int count = MaskCount(m);
    switch (target->kind) {
      case ValueKind::Float1: return target->name + " = " + from + ";";
      case ValueKind::Int4: {
        // mova rounds to the nearest integer; vertex shader 1.1's mov to a0 rounds down.
        const std::string rounded = in.opcode == Opcode::MovA ? "floor(" + from + " + 0.5)" : "floor(" + from + ")";
        return target->name + MaskSuffix(m) + " = " + (count == 1 ? "int" : "ivec" + std::to_string(count)) +
               "(" + rounded + ");";
      }
      default: return target->name + MaskSuffix(m) + " = " + from + ";";
    }
  };
  if (!in.predicated) return assignment(mask);
  std::string s;
  const std::string predicate = "pr" + value;
  predicate_ = true;
  s += "bvec4 " + predicate + " = " + (in.predicate.modifier == SourceModifier::Not ? "not(p0" : "(p0") +
       SwizzleSuffix(in.predicate.swizzle) + ");";
  for (int i = 0; i < 4; ++i) {
    if (!(mask & (1 << i))) continue;
    s += std::string(" if (") + predicate + "." + kComponents[i] + ") " + assignment(static_cast<std::uint8_t>(1 << i));
  }
  return s;
}

}  // namespace vanta::gpu
