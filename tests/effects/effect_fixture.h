// Effects made on the render suite's device and drawn straight through it: a quad in clip
// space (x and y -1 ... 1), read back pixel by pixel.
#pragma once

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/gfxutil/effect.h"
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {

// A case's `what` as a test name: letters and digits, the rest '_'.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name = info.param.what;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

inline std::string EffectFileText(const std::string& name) {
  std::ifstream file(std::string(VANTA_TEST_DATA) + "/effects/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class EffectTest : public RenderTest {
 protected:
  struct ClipVertex {
    float x, y, z;
    float u, v;
  };

  std::unique_ptr<gfxutil::Effect> Make(const std::string& text) {
    auto made = gfxutil::Effect::Create(*device, text);
    EXPECT_TRUE(made) << made.error();
    return made ? std::move(made).value() : nullptr;
  }

  // Every pass of the current technique over the whole target.
  void DrawQuad(gfxutil::Effect& effect) {
    const ClipVertex quad[6] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0},  {-1, -1, 0.5f, 0, 1},
                                {1, 1, 0.5f, 1, 0},  {1, -1, 0.5f, 1, 1}, {-1, -1, 0.5f, 0, 1}};
    device->SetFVF(gpu::fvf::XYZ | gpu::fvf::Tex(1));
    const int passes = effect.Begin();
    for (int pass = 0; pass < passes; ++pass) {
      ASSERT_TRUE(effect.BeginPass(pass));
      ASSERT_EQ(device->DrawPrimitiveUP(gpu::PrimitiveType::TriangleList, 2, quad, sizeof(ClipVertex)),
                gpu::Result::Ok);
    }
    effect.End();
  }
};

}  // namespace vanta::test
