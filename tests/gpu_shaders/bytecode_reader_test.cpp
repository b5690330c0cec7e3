// The token reader and the translation record: what a stream from the independent assembler
// reads as, what the record tells the device, and streams that must give an error.
#include <gtest/gtest.h>

#include "platform/gpu/shader_bytecode.h"
#include "tests/gpu_shaders/shader_fixture.h"
#include "tests/gpu_shaders/tokens.h"

namespace vanta::test {
namespace {

using namespace tokens;

gpu::ShaderProgram Parse(const std::vector<std::uint8_t>& bytes) {
  auto program = gpu::ParseShaderBytecode(bytes);
  EXPECT_TRUE(program) << program.error();
  return program ? program.value() : gpu::ShaderProgram{};
}

TEST(BytecodeReader, ReadsDeclarationsDefinitionsAndRelativeOperands) {
  // MojoShader's stream starts with a comment, which the reader skips.
  const gpu::ShaderProgram p = Parse(Assemble(
      "vs_3_0\ndcl_texcoord2 v3\ndcl_2d s1\ndef c4, 1.5, -2, 0, 8\ndefi i1, 3, 0, 1, 0\n"
      "dcl_position o0\nloop aL, i1\nadd r0, r0, c0[aL]\nendloop\nmov o0, -r0.wzyx\n"));
  ASSERT_EQ(p.stage, gpu::ShaderStage::Vertex);
  EXPECT_EQ(p.major, 3);
  ASSERT_EQ(p.instructions.size(), 9u);
  EXPECT_EQ(p.instructions[0].usage, gpu::declusage::TexCoord);
  EXPECT_EQ(p.instructions[0].usageIndex, 2);
  EXPECT_EQ(p.instructions[0].destination.number, 3u);
  EXPECT_EQ(p.instructions[1].samplerKind, gpu::SamplerKind::Flat);
  EXPECT_EQ(p.instructions[2].literal[0], Float(1.5f));
  EXPECT_EQ(p.instructions[2].literal[3], Float(8.0f));
  EXPECT_EQ(p.instructions[3].literal[0], 3u);
  const gpu::Instruction& add = p.instructions[6];
  EXPECT_EQ(add.opcode, gpu::Opcode::Add);
  EXPECT_TRUE(add.sources[1].relative);
  EXPECT_EQ(add.sources[1].address.type, gpu::RegisterType::Loop);
  const gpu::Instruction& mov = p.instructions[8];
  EXPECT_EQ(mov.destination.type, gpu::RegisterType::Output);
  EXPECT_EQ(mov.sources[0].modifier, gpu::SourceModifier::Negate);
  EXPECT_EQ(mov.sources[0].swizzle, 0x1B);  // .wzyx

  const gpu::ShaderProgram samplers = Parse(Assemble("ps_3_0\ndcl_cube s2\ndcl_volume s3\nmov oC0, c0\n"));
  ASSERT_EQ(samplers.instructions.size(), 3u);
  EXPECT_EQ(samplers.instructions[0].samplerKind, gpu::SamplerKind::Cube);
  EXPECT_EQ(samplers.instructions[1].samplerKind, gpu::SamplerKind::Volume);
}

TEST(BytecodeReader, EveryTruncationOfAStreamFails) {
  const std::vector<std::uint8_t> whole = Assemble(
      "ps_2_0\ndef c1, 0.5, 0.5, 0.5, 1\ndcl t0.xy\ndcl_2d s0\ntexld r0, t0, s0\nmad r0, r0, c0, c1\nmov oC0, r0\n");
  ASSERT_TRUE(gpu::ParseShaderBytecode(whole));
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(gpu::ParseShaderBytecode(part)) << size << " of " << whole.size() << " bytes";
  }
}

struct HostileCase {
  const char* name;
  std::vector<std::uint32_t> words;
  const char* error;   // a part of the message
  bool reads = false;  // the reader accepts it; no GL program can be made of it
};

const HostileCase kHostile[] = {
    {"Empty", {}, "end token"},
    {"NotAVersion", {0x12345678, kEnd}, "version"},
    {"UnknownVersion", {Vs(4, 0), kEnd}, "not supported"},
    {"Ps10", {Ps(1, 0), kEnd}, "not supported"},
    {"NoEndToken", {Ps(2, 0), Op(1, 2), Dst(ColorOut, 0), Src(Const, 0)}, "end token"},
    {"LengthPastTheEnd", {Ps(2, 0), Op(1, 9), Dst(ColorOut, 0), Src(Const, 0), kEnd}, "length disagrees"},
    {"LengthLongerThanTheOperands", {Ps(2, 0), Op(1, 3), Dst(ColorOut, 0), Src(Const, 0), Src(Const, 1), kEnd},
     "length disagrees"},
    {"LengthShorterThanTheOperands", {Ps(2, 0), Op(2, 2), Dst(ColorOut, 0), Src(Const, 0), Src(Const, 1), kEnd},
     "fewer operand tokens"},
    {"LengthBeforeShaderModel2", {Vs(1, 1), Op(1, 2), Dst(AttrOut, 0), Src(Const, 0), kEnd}, "length set"},
    {"UnknownOpcode", {Vs(2, 0), Op(60), kEnd}, "not an instruction"},
    {"PixelOpcodeInAVertexShader", {Vs(2, 0), Op(65, 1), Dst(Temp, 0), kEnd}, "not an instruction"},
    {"Ps1TextureOpInPs2", {Ps(2, 0), Op(67, 2), Dst(Temp, 0), Src(Temp, 1), kEnd}, "not an instruction"},
    {"ParameterWhereAnInstructionBelongs", {Vs(2, 0), Src(Const, 0), kEnd}, "parameter token"},
    {"InstructionWhereAParameterBelongs", {Vs(1, 1), Op(1), Op(1), Src(Const, 0), kEnd}, "parameter"},
    {"ConstantBeyondTheVersion", {Ps(2, 0), Op(1, 2), Dst(ColorOut, 0), Src(Const, 40), kEnd}, "does not exist"},
    {"UnknownRegisterType", {Vs(2, 0), Op(1, 2), Dst(Temp, 0), Register(25, 0) | 0xE40000, kEnd}, "does not exist"},
    {"CommentPastTheEnd", {Vs(2, 0), 0x0064FFFE, 0, kEnd}, "comment"},
    {"SamplerOfUnknownKind", {Ps(2, 0), Op(31, 2), 0x80000000u | (7u << 27), Dst(Sampler, 0), kEnd}, "unknown kind"},
    {"UnknownUsage", {Vs(2, 0), Op(31, 2), Usage(20), Dst(Input, 0), kEnd}, "usage"},
    {"RelativeAddressTokenMissing", {Vs(2, 0), Op(1, 2), Dst(Temp, 0), Src(Const, 0) | 0x2000, kEnd}, "fewer operand"},
    {"RelativeThroughATemporary", {Vs(2, 0), Op(1, 3), Dst(Temp, 0), Src(Const, 0) | 0x2000, Src(Temp, 0), kEnd},
     "neither a0 nor aL"},
    {"DefTruncated", {Vs(2, 0), Op(81, 5), Dst(Const, 0), Float(1), Float(2)}, "end token"},
    {"UnknownShift", {Ps(1, 1), Op(1), Dst(Temp, 0) | (6u << 24), Src(Const, 0), kEnd}, "shift"},
    {"CoissueInAVertexShader", {Vs(1, 1), Op(1) | 0x40000000, Dst(Temp, 0), Src(Const, 0), kEnd}, "co-issue"},
    {"PredicateThatIsNoPredicate",
     {Ps(2, 1), Op(1, 3) | 0x10000000, Dst(Temp, 0), Src(Const, 0), Src(Temp, 0), kEnd}, "predicate"},
};

// Streams the reader accepts but no GL program can be made of.
const HostileCase kUntranslatable[] = {
    {"EndifWithoutIf", {Vs(2, 0), Op(43), kEnd}, "without its opening", true},
    {"UnclosedLoop", {Vs(2, 0), Op(38, 1), Src(ConstInt, 0), kEnd}, "not closed", true},
    {"BreakOutsideALoop", {Vs(2, 1), Op(44), kEnd}, "outside a loop", true},
    {"CallOfAMissingLabel", {Vs(2, 0), Op(25, 1), Src(Label, 3), kEnd}, "not defined", true},
    {"SubroutinesInACycle",
     {Vs(2, 0), Op(28), Op(30, 1), Src(Label, 0), Op(25, 1), Src(Label, 1), Op(28), Op(30, 1), Src(Label, 1),
      Op(25, 1), Src(Label, 0), Op(28), kEnd},
     "cycle", true},
    {"LabelDefinedTwice", {Vs(2, 0), Op(28), Op(30, 1), Src(Label, 0), Op(28), Op(30, 1), Src(Label, 0), Op(28), kEnd},
     "not a new label", true},
    {"RepWithoutAnIntegerRegister", {Vs(2, 0), Op(38, 1), Src(Const, 0), Op(39), kEnd}, "integer", true},
    {"SamplerReadAsAValue", {Ps(2, 0), Op(1, 2), Dst(ColorOut, 0), Src(Sampler, 0), kEnd}, "used as a value", true},
    {"WriteToAConstant", {Vs(2, 0), Op(1, 2), Dst(Const, 0), Src(Temp, 0), kEnd}, "cannot be written", true},
    {"UnknownComparison", {Vs(2, 1), Op(41, 2, 7), Src(Temp, 0), Src(Temp, 1), Op(43), kEnd}, "comparison", true},
    {"InputReadButNotDeclared", {Vs(2, 0), Op(1, 2), Dst(RastOut, 0), Src(Input, 3), kEnd}, "not declared", true},
    {"Vs3WithoutAPosition", {Vs(3, 0), kEnd}, "position", true},
    {"TexldOfASamplerBeyondTheUnits",
     {Ps(1, 4), Op(66), Dst(Temp, 20), Src(Texture, 0), kEnd}, "does not exist", true},
};

class HostileStreams : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStreams, GiveAnError) {
  const HostileCase& c = GetParam();
  EXPECT_EQ(static_cast<bool>(gpu::ParseShaderBytecode(Bytes(c.words))), c.reads);
  const auto result = gpu::TranslateShaderBytecode(Bytes(c.words));
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().find(c.error), std::string::npos) << result.error();
}

INSTANTIATE_TEST_SUITE_P(Unreadable, HostileStreams, ::testing::ValuesIn(kHostile),
                         [](const auto& param) { return std::string(param.param.name); });
INSTANTIATE_TEST_SUITE_P(Untranslatable, HostileStreams, ::testing::ValuesIn(kUntranslatable),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TranslationRecord, TellsTheDeviceWhereEverythingIs) {
  const auto vertex = gpu::TranslateShaderBytecode(Assemble(
      "vs_2_0\ndcl_position v0\ndcl_texcoord1 v1\ndcl_binormal v2\ndef c3, 1, 2, 3, 4\ndefb b1, true\n"
      "mov r0, c5\nif b2\nadd r0, r0, c3\nendif\nadd r0, r0, v2\nmov oPos, v0\nmov oT1, v1\n"));
  ASSERT_TRUE(vertex) << vertex.error();
  const gpu::TranslatedShader& vs = vertex.value();
  ASSERT_EQ(vs.inputs.size(), 3u);
  EXPECT_EQ(vs.inputs[0].location, gpu::attribute::Position);
  EXPECT_EQ(vs.inputs[1].name, "a_texCoord1");
  EXPECT_EQ(vs.inputs[1].location, gpu::attribute::TexCoord0 + 1);
  EXPECT_EQ(vs.inputs[2].name, "a_binormal0");
  EXPECT_EQ(vs.inputs[2].location, 1u);  // the first location this shader leaves free
  EXPECT_EQ(vs.floats.uniform, "vs_c");
  EXPECT_EQ(vs.floats.count, 6u);  // c5 read; c3 is the program's own
  EXPECT_EQ(vs.bools.count, 3u);   // b2 read
  EXPECT_EQ(vs.ints.count, 0u);
  ASSERT_EQ(vs.constants.size(), 2u);
  EXPECT_EQ(vs.constants[0].registerIndex, 3u);
  EXPECT_EQ(vs.constants[0].floats[3], 4.0f);
  EXPECT_EQ(vs.constants[1].kind, gpu::DefinedConstant::Kind::Bool);
  const auto texCoord1 = std::find_if(vs.outputs.begin(), vs.outputs.end(),
                                      [](const gpu::ShaderOutput& o) { return o.name == "v_texCoord1"; });
  ASSERT_NE(texCoord1, vs.outputs.end());
  EXPECT_TRUE(texCoord1->written);
  EXPECT_EQ(std::count_if(vs.outputs.begin(), vs.outputs.end(), [](const gpu::ShaderOutput& o) { return o.written; }),
            2);  // v_texCoord1 and gl_Position

  const auto pixel = gpu::TranslateShaderBytecode(Assemble(
      "ps_1_3\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3tex t3, t0\nmul r0, t3, t0\n"));
  ASSERT_TRUE(pixel) << pixel.error();
  ASSERT_EQ(pixel.value().samplers.size(), 2u);
  EXPECT_EQ(pixel.value().samplers[0].kind, gpu::SamplerKind::Flat);
  EXPECT_EQ(pixel.value().samplers[1].registerIndex, 3u);
  EXPECT_EQ(pixel.value().samplers[1].kind, gpu::SamplerKind::Cube);
  EXPECT_FALSE(pixel.value().samplers[1].declared);
  EXPECT_FALSE(pixel.value().usesFrameValues);
}

TEST(TranslationRecord, PositionAndPositionTEachGetALocation) {
  constexpr std::uint32_t kDcl = 31, kMov = 1, kAdd = 2, kPositionT = 9;
  const auto vertex = gpu::TranslateShaderBytecode(Bytes(
      {Vs(2, 0), Op(kDcl, 2), Usage(0), Dst(Input, 0), Op(kDcl, 2), Usage(kPositionT), Dst(Input, 1),
       Op(kAdd, 3), Dst(Temp, 0), Src(Input, 0), Src(Input, 1), Op(kMov, 2), Dst(RastOut, 0),
       Src(Temp, 0), kEnd}));
  ASSERT_TRUE(vertex) << vertex.error();
  ASSERT_EQ(vertex.value().inputs.size(), 2u);
  EXPECT_EQ(vertex.value().inputs[0].location, gpu::attribute::Position);
  EXPECT_NE(vertex.value().inputs[1].location, gpu::attribute::Position);
}

class SamplerKinds : public ShaderTest {};

TEST_F(SamplerKinds, UndeclaredOnesFollowTheOptions) {
  gpu::TranslateOptions options;
  options.undeclaredSamplers[3] = gpu::SamplerKind::Volume;
  const gpu::TranslatedShader pixel = Translate(
      "ps_1_3\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3tex t3, t0\nmov r0, t3\n", options);
  ASSERT_EQ(pixel.samplers.size(), 2u);
  EXPECT_EQ(pixel.samplers[1].kind, gpu::SamplerKind::Volume);
  EXPECT_NE(pixel.glsl.find("uniform sampler3D ps_s3;"), std::string::npos);
  EXPECT_NE(gl->Link(GeneratedVertexShader(), pixel.glsl), 0u);
}

TEST_F(SamplerKinds, FlatColoursLinkWithAFlatShadedGeneratedStage) {
  gpu::TranslateOptions options;
  options.flatColours = true;
  const gpu::TranslatedShader vertex = Translate("vs_2_0\ndcl_position v0\nmov oPos, v0\nmov oD0, v0\n", options);
  gpu::ProgramKey key;
  key.flatShading = 1;
  key.stageCount = 1;
  key.stages[0].colourOp = gpu::top::SelectArg1;
  key.stages[0].colourArg[1] = gpu::ta::Diffuse;
  EXPECT_TRUE(vertex.flatColours);
  EXPECT_NE(gl->Link(vertex.glsl, gpu::FragmentShaderSource(key)), 0u);
}

}  // namespace
}  // namespace vanta::test
