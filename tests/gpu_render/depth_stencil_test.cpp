// Depth test and write, and stencil: functions, operations (wrapping and saturating), masks,
// the reference's low bits and two-sided stencil; depth bias and slope-scaled depth bias in depth
// units of 16- and 24-bit depth buffers. Stencil values are read by drawing with an EQUAL test
// against candidates.
#include <cmath>

#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

constexpr std::uint32_t kNear = 0xFFFF0000, kFar = 0xFF00FF00, kProbe = 0xFF0000FF;

class DepthStencilTest : public RenderTest {
 protected:
  // Whether the stencil value under (x, y) equals `value` (after `mask`).
  bool StencilIs(int x, int y, std::uint32_t value, std::uint32_t mask = 0xFF) {
    Set(gpu::rs::StencilEnable, 1);
    Set(gpu::rs::TwoSidedStencilMode, 0);
    Set(gpu::rs::StencilFunc, gpu::cmp::Equal);
    Set(gpu::rs::StencilRef, value);
    Set(gpu::rs::StencilMask, mask);
    Set(gpu::rs::StencilPass, gpu::stencilop::Keep);
    Set(gpu::rs::ZEnable, 0);
    device->Clear(0, nullptr, gpu::clear::Target, 0, 1.0f, 0);
    FillScreen(kProbe);
    return Pixel(x, y) == kProbe;
  }

  // The stencil value `op` leaves when it passes over `cleared`, with reference `reference`.
  void ExpectStencilAfter(std::uint32_t cleared, std::uint32_t op, std::uint32_t expected,
                          std::uint32_t reference = 0, std::uint32_t writeMask = 0xFF) {
    Clear(0, 1.0f, cleared);
    Set(gpu::rs::StencilEnable, 1);
    Set(gpu::rs::StencilFunc, gpu::cmp::Always);
    Set(gpu::rs::StencilRef, reference);
    Set(gpu::rs::StencilWriteMask, writeMask);
    Set(gpu::rs::StencilPass, op);
    FillScreen(kFar);
    Set(gpu::rs::StencilWriteMask, 0xFF);
    EXPECT_TRUE(StencilIs(5, 5, expected)) << "expected " << expected;
    EXPECT_FALSE(StencilIs(5, 5, (expected + 1) & 0xFF));
    Set(gpu::rs::ZEnable, 1);
  }
};

TEST_F(DepthStencilTest, DepthFunctionAndWritesDecideWhatStays) {
  struct Case {
    const char* name;
    std::uint32_t zEnable, zWrite, function;
    float clearDepth;
    std::uint32_t expected;
  };
  using namespace gpu::cmp;
  // A quad at z 0.3, then one at z 0.6.
  for (const Case& c : {Case{"less-equal keeps the nearer", 1, 1, LessEqual, 1.0f, kNear},
                        Case{"greater lets the farther through", 1, 1, Greater, 0.0f, kFar},
                        Case{"without writes the first leaves no depth", 1, 0, LessEqual, 1.0f, kFar},
                        Case{"without the test the last wins", 0, 1, LessEqual, 1.0f, kFar}}) {
    SCOPED_TRACE(c.name);
    Set(gpu::rs::ZEnable, c.zEnable);
    Set(gpu::rs::ZWriteEnable, c.zWrite);
    Set(gpu::rs::ZFunc, c.function);
    Clear(0, c.clearDepth);
    FillScreen(kNear, 0.3f);
    FillScreen(kFar, 0.6f);
    EXPECT_EQ(Pixel(5, 5), c.expected);
  }
}

TEST_F(DepthStencilTest, IncrementAndDecrementWrapWhileSaturatingOnesDoNot) {
  using namespace gpu::stencilop;
  ExpectStencilAfter(255, Incr, 0);
  ExpectStencilAfter(0, Decr, 255);
  ExpectStencilAfter(255, IncrSat, 255);
  ExpectStencilAfter(0, DecrSat, 0);
  ExpectStencilAfter(7, Incr, 8);
  ExpectStencilAfter(0x0F, Invert, 0xF0);
  ExpectStencilAfter(9, Zero, 0);
  ExpectStencilAfter(9, Replace, 42, 42);
  ExpectStencilAfter(9, Keep, 9);
}

TEST_F(DepthStencilTest, WriteMaskAndReadMaskLimitTheBits) {
  ExpectStencilAfter(0, gpu::stencilop::Replace, 0x0F, 0xFF, 0x0F);
  Clear(0, 1.0f, 0x35);
  EXPECT_TRUE(StencilIs(5, 5, 0x05, 0x0F));
  EXPECT_FALSE(StencilIs(5, 5, 0x05, 0xFF));
}

TEST_F(DepthStencilTest, FailAndDepthFailOperationsApply) {
  Clear(0, 0.0f, 10);  // every depth test of a z = 0.5 quad fails
  Set(gpu::rs::StencilEnable, 1);
  Set(gpu::rs::StencilFunc, gpu::cmp::Always);
  Set(gpu::rs::StencilZFail, gpu::stencilop::Incr);
  FillScreen(kFar);
  EXPECT_TRUE(StencilIs(5, 5, 11));

  Set(gpu::rs::ZEnable, 1);
  Set(gpu::rs::StencilFunc, gpu::cmp::Never);
  Set(gpu::rs::StencilFail, gpu::stencilop::Zero);
  FillScreen(kFar);
  EXPECT_TRUE(StencilIs(5, 5, 0));
}

TEST_F(DepthStencilTest, TwoSidedStencilUsesTheCounterClockwiseSetForBackFaces) {
  Clear(0, 1.0f, 7);
  Set(gpu::rs::CullMode, gpu::cull::None);
  Set(gpu::rs::StencilEnable, 1);
  Set(gpu::rs::TwoSidedStencilMode, 1);
  Set(gpu::rs::StencilRef, 3);
  Set(gpu::rs::StencilPass, gpu::stencilop::Replace);
  Set(gpu::rs::CcwStencilPass, gpu::stencilop::Incr);
  const std::uint32_t white = 0xFFFFFFFF;
  // Clockwise on the left, counter-clockwise on the right.
  Draw({{0, 0, 0.5f, 1, white, 0, 0}, {30, 0, 0.5f, 1, white, 0, 0}, {0, 40, 0.5f, 1, white, 0, 0}});
  Draw({{34, 0, 0.5f, 1, white, 0, 0}, {34, 40, 0.5f, 1, white, 0, 0}, {63, 0, 0.5f, 1, white, 0, 0}});
  EXPECT_TRUE(StencilIs(2, 2, 3));
  EXPECT_TRUE(StencilIs(36, 2, 8));
  EXPECT_TRUE(StencilIs(30, 46, 7));  // untouched
}

TEST_F(DepthStencilTest, TheStencilReferenceKeepsItsLowBits) {
  ExpectStencilAfter(0, gpu::stencilop::Replace, 0x03, 0x103);
  ExpectStencilAfter(0, gpu::stencilop::Replace, 0xFF, 0xFFFFFFFF);
  Clear(0, 1.0f, 0x05);
  EXPECT_TRUE(StencilIs(5, 5, 0x305));
}

class DepthBiasTest : public RenderTest {
 protected:
  void UseDepthFormat(gpu::Format format) {
    gpu::Surface* depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(kWidth, kHeight, format, depth), gpu::Result::Ok);
    owned.push_back(depth);
    ASSERT_EQ(device->SetDepthStencilSurface(depth), gpu::Result::Ok);
  }

  // Whether a quad at depth `z` with `bias` passes LESSEQUAL against one drawn flat at `base`.
  bool BiasedPasses(float base, float z, float bias, float slopeScale = 0, float slope = 0) {
    Clear(0);
    Set(gpu::rs::DepthBias, 0);
    Set(gpu::rs::SlopeScaleDepthBias, 0);
    Draw(Slanted(base, slope, kFar));
    Set(gpu::rs::DepthBias, FloatBits(bias));
    Set(gpu::rs::SlopeScaleDepthBias, FloatBits(slopeScale));
    Draw(Slanted(z, slope, kNear));
    return Pixel(32, 24) == kNear;
  }

  // A screen quad whose depth is `z` at x = 32 and grows by `slope` a pixel to the right.
  static std::vector<ColourVertex> Slanted(float z, float slope, std::uint32_t colour) {
    auto quad = Quad(0, 0, kWidth, kHeight, colour);
    for (ColourVertex& v : quad) v.z = z + (v.x - 32) * slope;
    return quad;
  }
};

TEST_F(DepthBiasTest, DepthBiasIsADepthDifferenceOfTheBoundBuffer) {
  for (const auto& [format, bits] : {std::pair{gpu::format::D16, 16}, std::pair{gpu::format::D24S8, 24},
                                     std::pair{gpu::format::D24X8, 24}}) {
    SCOPED_TRACE(bits);
    UseDepthFormat(format);
    const float unit = std::ldexp(1.0f, -bits);
    // Eight steps behind, pulled twelve steps forward it passes; four steps forward it does not.
    EXPECT_TRUE(BiasedPasses(0.5f, 0.5f + 8 * unit, -12 * unit));
    EXPECT_FALSE(BiasedPasses(0.5f, 0.5f + 8 * unit, -4 * unit));
    EXPECT_FALSE(BiasedPasses(0.5f, 0.5f - 8 * unit, 12 * unit));
  }
}

TEST_F(DepthBiasTest, SlopeScaleMultipliesTheDepthSlope) {
  // Depth grows 0.004 a pixel; the second quad lies 0.01 behind the first.
  EXPECT_TRUE(BiasedPasses(0.3f, 0.31f, 0, -4, 0.004f));   // pulled 0.016 forward
  EXPECT_FALSE(BiasedPasses(0.3f, 0.31f, 0, -1, 0.004f));  // pulled 0.004 forward
}

}  // namespace
}  // namespace vanta::test
