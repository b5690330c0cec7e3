// The end of the pixel pipeline: alpha test against the reference, blending (factors, operations,
// separate alpha) against a reference blender written from the documented formulas, and the
// colour write mask.
#include <algorithm>
#include <cmath>

#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

using BlendTest = RenderTest;

TEST_F(BlendTest, AlphaTestComparesEightBitAlphaWithTheReference) {
  struct Case {
    std::uint32_t function, reference, alpha;
    bool drawn;
  };
  using namespace gpu::cmp;
  Set(gpu::rs::AlphaTestEnable, 1);
  for (const Case& c : {Case{GreaterEqual, 128, 128, true}, Case{GreaterEqual, 128, 127, false},
                        Case{Greater, 128, 128, false}, Case{Greater, 128, 129, true},
                        Case{Less, 0, 0, false}, Case{LessEqual, 0, 0, true},
                        Case{Equal, 200, 200, true}, Case{Equal, 200, 201, false},
                        Case{NotEqual, 200, 200, false}, Case{Never, 0, 255, false},
                        Case{Always, 255, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "function " << c.function << " ref " << c.reference
                                    << " alpha " << c.alpha);
    Set(gpu::rs::AlphaFunc, c.function);
    Set(gpu::rs::AlphaRef, c.reference);
    Clear(0);
    FillScreen(Argb(static_cast<int>(c.alpha), 10, 20, 30));
    EXPECT_EQ(Pixel(5, 5) != 0, c.drawn);
  }
}

// The documented blend: result = source * sourceFactor (op) destination * destinationFactor.
struct Rgba {
  float c[4];  // r, g, b, a in 0..1
};
Rgba Unpack(std::uint32_t argb) {
  return {{Channel(argb, 16) / 255.0f, Channel(argb, 8) / 255.0f, Channel(argb, 0) / 255.0f,
           Channel(argb, 24) / 255.0f}};
}
std::uint32_t Pack(const Rgba& v) {
  auto byte = [&](int i) { return static_cast<int>(std::lround(std::clamp(v.c[i], 0.0f, 1.0f) * 255)); };
  return Argb(byte(3), byte(0), byte(1), byte(2));
}

float Factor(std::uint32_t code, int channel, const Rgba& s, const Rgba& d, const Rgba& f) {
  using namespace gpu::blend;
  switch (code) {
    case Zero: return 0;
    case One: return 1;
    case SrcColor: return s.c[channel];
    case InvSrcColor: return 1 - s.c[channel];
    case SrcAlpha: return s.c[3];
    case InvSrcAlpha: return 1 - s.c[3];
    case DestAlpha: return d.c[3];
    case InvDestAlpha: return 1 - d.c[3];
    case DestColor: return d.c[channel];
    case InvDestColor: return 1 - d.c[channel];
    case SrcAlphaSat: return channel == 3 ? 1 : std::min(s.c[3], 1 - d.c[3]);
    case BlendFactor: return f.c[channel];
    default: return 1 - f.c[channel];  // InvBlendFactor
  }
}

float Combine(std::uint32_t op, float source, float destination) {
  switch (op) {
    case gpu::blendop::Subtract: return source - destination;
    case gpu::blendop::RevSubtract: return destination - source;
    case gpu::blendop::Min: return std::min(source, destination);
    case gpu::blendop::Max: return std::max(source, destination);
    default: return source + destination;
  }
}

TEST_F(BlendTest, BlendingFollowsTheDocumentedFactorsAndOperations) {
  constexpr std::uint32_t kDestination = 0xC0204060, kSource = 0x80C08040, kFactor = 0x4080FF20;
  struct Case {
    std::uint32_t source, destination, op;
    std::uint32_t sourceAlpha = 0, destinationAlpha = 0, opAlpha = 0;  // 0: same as colour
  };
  using namespace gpu::blend;
  using namespace gpu::blendop;
  const Case cases[] = {
      {SrcAlpha, InvSrcAlpha, Add}, {One, One, Add}, {DestColor, Zero, Add},
      {One, One, RevSubtract}, {One, One, Subtract}, {One, One, Min}, {One, One, Max},
      {SrcColor, InvDestColor, Add}, {DestAlpha, InvDestAlpha, Add}, {SrcAlphaSat, One, Add},
      {BlendFactor, InvBlendFactor, Add},
      {One, Zero, Add, Zero, One, Add},       // colour from the source, alpha kept
      {Zero, One, Add, One, One, Max},        // colour kept, alpha the larger
  };
  Set(gpu::rs::AlphaBlendEnable, 1);
  Set(gpu::rs::BlendFactor, kFactor);
  const Rgba s = Unpack(kSource), d = Unpack(kDestination), f = Unpack(kFactor);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.source << " destination " << c.destination
                                    << " op " << c.op << " alpha " << c.sourceAlpha);
    Set(gpu::rs::SrcBlend, c.source);
    Set(gpu::rs::DestBlend, c.destination);
    Set(gpu::rs::BlendOp, c.op);
    const bool separate = c.sourceAlpha != 0;
    Set(gpu::rs::SeparateAlphaBlendEnable, separate);
    Set(gpu::rs::SrcBlendAlpha, c.sourceAlpha);
    Set(gpu::rs::DestBlendAlpha, c.destinationAlpha);
    Set(gpu::rs::BlendOpAlpha, c.opAlpha);
    Rgba expected;
    for (int channel = 0; channel < 4; ++channel) {
      const bool alpha = channel == 3 && separate;
      const std::uint32_t op = alpha ? c.opAlpha : c.op;
      const float source = s.c[channel] * Factor(alpha ? c.sourceAlpha : c.source, channel, s, d, f);
      const float destination =
          d.c[channel] * Factor(alpha ? c.destinationAlpha : c.destination, channel, s, d, f);
      // Min and max ignore the factors.
      expected.c[channel] = (op == Min || op == Max) ? Combine(op, s.c[channel], d.c[channel])
                                                     : Combine(op, source, destination);
    }
    Clear(kDestination);
    FillScreen(kSource);
    EXPECT_TRUE(ColourNear(Pixel(5, 5), Pack(expected), 2));
  }
}

TEST_F(BlendTest, BothSrcAlphaSetsTheDestinationFactorToo) {
  Set(gpu::rs::AlphaBlendEnable, 1);
  Set(gpu::rs::SrcBlend, gpu::blend::BothSrcAlpha);
  Set(gpu::rs::DestBlend, gpu::blend::One);  // overridden
  Clear(0xFF000000);
  FillScreen(0x40FFFFFF);
  EXPECT_TRUE(ColourNear(Pixel(5, 5), 0xCF404040, 1));  // white * a + black * (1 - a)
}

TEST_F(BlendTest, ColourWriteMaskKeepsUnmaskedChannels) {
  Clear(0x11223344);
  Set(gpu::rs::ColorWriteEnable, 0x1 | 0x8);  // red and alpha
  FillScreen(0xAABBCCDD);
  EXPECT_EQ(Pixel(5, 5), 0xAABB3344u);
}

}  // namespace
}  // namespace vanta::test
