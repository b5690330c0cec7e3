// The token stream reader (see shader_bytecode.h).
#include "platform/gpu/shader_bytecode.h"

#include <string>

#include "platform/gfxutil/byte_reader.h"
#include "platform/gpu/gpu.h"
#include "platform/gpu/shader_bytecode_opcodes.h"

namespace vanta::gpu {
namespace {

constexpr std::uint32_t kVertexVersion = 0xFFFE0000, kPixelVersion = 0xFFFF0000;
constexpr std::uint32_t kEndToken = 0x0000FFFF;
constexpr std::uint16_t kCommentOpcode = 0xFFFE;
constexpr std::uint32_t kParameterBit = 0x80000000;

}  // namespace

std::uint32_t RegisterCount(const ShaderProgram& p, RegisterType type) {
  const bool sm3 = p.major >= 3;
  if (p.stage == ShaderStage::Vertex) {
    switch (type) {
      case RegisterType::Temp: return 32;
      case RegisterType::Input: return 16;
      case RegisterType::Const: return 256;
      case RegisterType::Address: return 1;
      case RegisterType::RastOut: return sm3 ? 0 : 3;
      case RegisterType::AttrOut: return sm3 ? 0 : 2;
      case RegisterType::Output: return sm3 ? 12 : 8;
      case RegisterType::ConstInt: case RegisterType::ConstBool: return 16;
      case RegisterType::Sampler: return sm3 ? 4 : 0;
      case RegisterType::Loop: case RegisterType::Predicate: return 1;
      case RegisterType::Label: return 2048;
      default: return 0;
    }
  }
  switch (type) {
    case RegisterType::Temp: return 32;
    case RegisterType::Input: return sm3 ? 10 : 2;
    case RegisterType::Const: return sm3 ? 224 : (p.major == 2 ? 32 : 8);
    case RegisterType::Texture: return sm3 ? 0 : 8;
    case RegisterType::ConstInt: case RegisterType::ConstBool: case RegisterType::Sampler: return 16;
    case RegisterType::ColorOut: return 4;
    case RegisterType::DepthOut: case RegisterType::Loop: case RegisterType::Predicate: return 1;
    case RegisterType::Misc: return sm3 ? 2 : 0;
    case RegisterType::Label: return 2048;
    default: return 0;
  }
}

namespace {

class TokenReader {
 public:
  explicit TokenReader(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

  ShaderResult<ShaderProgram> Read() {
    if (!ReadVersion()) return Fail();
    while (!failed_) {
      const std::size_t word = Word();
      const std::uint32_t token = Next();
      if (failed_) break;
      if (token == kEndToken) return std::move(program_);
      if ((token & 0xFFFF) == kCommentOpcode) {
        SkipWords((token >> 16) & 0x7FFF);
        continue;
      }
      ReadInstruction(token, word);
    }
    return Fail();
  }

 private:
  std::size_t Word() const { return reader_.Offset() / 4; }

  void Error(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    message_ = message;
  }
  ShaderResult<ShaderProgram> Fail() {
    return ShaderResult<ShaderProgram>::Failure(message_ + " (word " + std::to_string(errorWord_) + ")");
  }

  // The next word, or a failure when the stream (or the current instruction) has no more.
  std::uint32_t Next() {
    if (failed_) return 0;
    errorWord_ = Word();
    if (limit_ && Word() >= *limit_) {
      Error("instruction has fewer operand tokens than its opcode needs");
      return 0;
    }
    const std::uint32_t value = reader_.U32();
    if (!reader_.Ok()) Error("stream ends before its end token");
    return value;
  }

  void SkipWords(std::uint32_t count) {
    errorWord_ = Word();
    if (reader_.Remaining() / 4 < count) {
      Error("comment runs past the end of the stream");
      return;
    }
    reader_.Skip(static_cast<std::size_t>(count) * 4);
  }

  bool ReadVersion() {
    const std::uint32_t token = Next();
    if (failed_) return false;
    const std::uint32_t kind = token & 0xFFFF0000;
    if (kind != kVertexVersion && kind != kPixelVersion) {
      Error("not a shader: the first word is no version token");
      return false;
    }
    program_.stage = kind == kVertexVersion ? ShaderStage::Vertex : ShaderStage::Pixel;
    program_.major = static_cast<std::uint8_t>((token >> 8) & 0xFF);
    program_.minor = static_cast<std::uint8_t>(token & 0xFF);
    // The software profiles (minor 0xFF) have the instructions of their hardware ones.
    if (program_.minor == 0xFF) program_.minor = program_.major == 2 ? 1 : 0;
    const bool vertex = program_.stage == ShaderStage::Vertex;
    const std::uint16_t version = static_cast<std::uint16_t>(program_.major << 8 | program_.minor);
    const bool known = version == 0x0200 || version == 0x0201 || version == 0x0300 ||
                       (vertex ? version == 0x0100 || version == 0x0101
                               : version >= 0x0101 && version <= 0x0104);
    if (!known) {
      Error(std::string(vertex ? "vs" : "ps") + " version " + std::to_string(program_.major) + "." +
            std::to_string(program_.minor) + " is not supported");
      return false;
    }
    if (vertex && version == 0x0100) program_.minor = 1;  // vs_1_0 reads as vs_1_1
    return true;
  }

  void ReadInstruction(std::uint32_t token, std::size_t word) {
    errorWord_ = word;
    if (token & kParameterBit) return Error("parameter token where an instruction was expected");
    if (token & 0x20000000) return Error("reserved instruction bit set");
    Instruction in;
    in.word = word;
    in.control = static_cast<std::uint8_t>((token >> 16) & 0xFF);
    in.coissue = (token & 0x40000000) != 0;
    in.predicated = (token & 0x10000000) != 0;
    const std::uint16_t code = static_cast<std::uint16_t>(token & 0xFFFF);
    const auto shape = ShapeOf(code, program_);
    if (!shape) return Error("opcode " + std::to_string(code) + " is not an instruction of this shader version");
    in.opcode = static_cast<Opcode>(code);
    const bool sm2 = program_.major >= 2;
    if (in.coissue && (sm2 || program_.stage != ShaderStage::Pixel)) return Error("co-issue outside pixel shader 1.x");
    if (in.predicated && !sm2) return Error("predication before shader model 2");

    if (sm2) {
      const std::uint32_t length = (token >> 24) & 0xF;
      limit_ = Word() + length;
      ReadOperands(*shape, in);
      if (in.predicated) in.predicate = ReadSource();
      if (!failed_ && in.predicated && in.predicate.type != RegisterType::Predicate) {
        return Error("predicated instruction without a predicate register");
      }
      if (!failed_ && Word() != *limit_) Error("instruction length disagrees with its operands");
      limit_.reset();
    } else {
      if ((token >> 24) & 0xF) return Error("instruction length set before shader model 2");
      ReadOperands(*shape, in);
    }
    if (!failed_) program_.instructions.push_back(in);
  }

  void ReadOperands(const OperandShape& shape, Instruction& in) {
    switch (shape.layout) {
      case OperandLayout::Declaration: return ReadDeclaration(in);
      case OperandLayout::Literal4: case OperandLayout::Literal1: {
        in.hasDestination = true;
        in.destination = ReadDestination();
        const int count = shape.layout == OperandLayout::Literal4 ? 4 : 1;
        for (int i = 0; i < count; ++i) in.literal[i] = Next();
        return;
      }
      case OperandLayout::Plain:
        in.hasDestination = shape.destination;
        if (shape.destination) in.destination = ReadDestination();
        in.sourceCount = static_cast<std::uint8_t>(shape.sources);
        for (int i = 0; i < shape.sources; ++i) in.sources[i] = ReadSource();
        return;
    }
  }

  void ReadDeclaration(Instruction& in) {
    const std::uint32_t token = Next();
    if (!failed_ && !(token & kParameterBit)) return Error("dcl without its usage token");
    in.hasDestination = true;
    in.destination = ReadDestination();
    if (failed_) return;
    if (in.destination.type == RegisterType::Sampler) {
      switch ((token >> 27) & 0xF) {
        case 2: in.samplerKind = SamplerKind::Flat; break;
        case 3: in.samplerKind = SamplerKind::Cube; break;
        case 4: in.samplerKind = SamplerKind::Volume; break;
        default: return Error("dcl of a sampler of unknown kind");
      }
      return;
    }
    in.usage = static_cast<std::uint8_t>(token & 0x1F);
    in.usageIndex = static_cast<std::uint8_t>((token >> 16) & 0xF);
    if (in.usage > declusage::Sample) Error("dcl with an unknown usage");
  }

  bool ReadRegister(std::uint32_t token, RegisterType& type, std::uint32_t& number) {
    if (!(token & kParameterBit)) {
      Error("instruction token where a parameter was expected");
      return false;
    }
    const std::uint32_t code = ((token >> 28) & 0x7) | ((token >> 8) & 0x18);
    type = static_cast<RegisterType>(code);
    number = token & 0x7FF;
    const std::uint32_t limit = code <= static_cast<std::uint32_t>(RegisterType::Predicate)
                                    ? RegisterCount(program_, type) : 0;
    if (number >= limit) {
      Error("register type " + std::to_string(code) + " number " + std::to_string(number) +
            " does not exist in this shader version");
      return false;
    }
    return true;
  }

  // The register a relative operand is addressed by: a0.x before shader model 2, otherwise the
  // token after the operand.
  RelativeAddress ReadAddress() {
    if (program_.major < 2) return {};
    RelativeAddress address;
    std::uint32_t number = 0;
    const std::uint32_t token = Next();
    if (failed_ || !ReadRegister(token, address.type, number)) return address;
    if (address.type != RegisterType::Address && address.type != RegisterType::Loop) {
      Error("relative address through a register that is neither a0 nor aL");
    }
    address.component = static_cast<std::uint8_t>((token >> 16) & 0x3);
    return address;
  }

  SourceOperand ReadSource() {
    SourceOperand s;
    const std::uint32_t token = Next();
    if (failed_ || !ReadRegister(token, s.type, s.number)) return s;
    s.swizzle = static_cast<std::uint8_t>((token >> 16) & 0xFF);
    const std::uint32_t modifier = (token >> 24) & 0xF;
    if (modifier > static_cast<std::uint32_t>(SourceModifier::Not)) {
      Error("unknown source modifier");
      return s;
    }
    s.modifier = static_cast<SourceModifier>(modifier);
    s.relative = (token & 0x2000) != 0;
    if (s.relative) s.address = ReadAddress();
    return s;
  }

  DestinationOperand ReadDestination() {
    DestinationOperand d;
    const std::uint32_t token = Next();
    if (failed_ || !ReadRegister(token, d.type, d.number)) return d;
    d.writeMask = static_cast<std::uint8_t>((token >> 16) & 0xF);
    const std::uint32_t modifiers = (token >> 20) & 0xF;
    d.saturate = modifiers & 1;
    d.partialPrecision = modifiers & 2;
    d.centroid = modifiers & 4;
    const std::uint32_t shift = (token >> 24) & 0xF;
    if (shift >= 4 && shift <= 12) {
      Error("unknown result shift");
      return d;
    }
    d.shift = static_cast<std::int8_t>(shift >= 13 ? static_cast<int>(shift) - 16 : static_cast<int>(shift));
    d.relative = (token & 0x2000) != 0;
    if (d.relative) {
      if (program_.major < 3) {
        Error("relative destination before shader model 3");
        return d;
      }
      d.address = ReadAddress();
    }
    return d;
  }

  gfxutil::ByteReader reader_;
  ShaderProgram program_;
  std::optional<std::size_t> limit_;  // the word the current instruction ends at
  bool failed_ = false;
  std::string message_;
  std::size_t errorWord_ = 0;
};

}  // namespace

ShaderResult<ShaderProgram> ParseShaderBytecode(std::span<const std::uint8_t> bytes) {
  return TokenReader(bytes).Read();
}

}  // namespace vanta::gpu
