// Effects that do not load: each gives its errors line by line, pointing into the file, and
// makes nothing; the device goes on drawing.
#include "tests/effects/effect_fixture.h"

namespace vanta::test {
namespace {

struct Refused {
  const char* what;
  std::string text;
  const char* firstError;  // the start of the first error line
};

class EffectErrorTest : public EffectTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(EffectErrorTest, FailsWithItsErrorLines) {
  auto made = gfxutil::Effect::Create(*device, GetParam().text);
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().rfind(GetParam().firstError, 0), 0u) << made.error();
  EXPECT_NE(made.error().find("error: "), std::string::npos);
  Draw(Quad(0, 0, kWidth, kHeight, 0xFF00FF00));
  EXPECT_EQ(Pixel(10, 10), 0xFF00FF00u);
}

std::string Truncated() {
  const std::string text = EffectFileText("tint.fx");
  return text.substr(0, text.find("PixelShader = compile ps_2_0 TintPS"));
}

std::string SyntaxErrorOnLine(int line) {
  std::string text = EffectFileText("tint.fx");
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
  return text.insert(at, "    output.Colour = Missing;\n");
}

std::string RandomBytes() {
  std::string bytes;
  std::uint32_t state = 12345;
  for (int i = 0; i < 600; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(state >> 24));
  }
  return bytes;
}

const Refused kRefused[] = {
    // The compiler's message, on the line of the file where the fault is.
    {"undeclared", SyntaxErrorOnLine(40), "(40,"},
    {"cut mid-technique", Truncated(), "("},
    {"random bytes", RandomBytes(), "("},
    {"unknown state", "technique T { pass P { Colourfulness = 3; } }", "(1,1): error: unknown state"},
    {"missing entry", "float4 F() : COLOR { return 1; }\ntechnique T { pass P {\nPixelShader = compile ps_2_0 G(); } }",
     "(3,1): error:"},
    // Arguments of `compile` go to uniform parameters only.
    {"arguments", "float4 F(int a) : COLOR { return a; }\ntechnique T { pass P {\nPixelShader = compile ps_2_0 F(1); } }",
     "(3,1): error: no function 'F' takes 1 uniform arguments"},
    {"bad value", "technique T { pass P { CullMode = Sideways; } }", "(1,1): error: cannot read"},
    {"asm", "technique T { pass P { PixelShader = asm { ps_2_0\nnot_an_op r0 }; } }", "("},
};

INSTANTIATE_TEST_SUITE_P(Cases, EffectErrorTest, ::testing::ValuesIn(kRefused), CaseName());

}  // namespace
}  // namespace vanta::test
