// The scene suites' base: the engine open headless on a 640 x 480 window (llvmpipe), a frame
// made on request, the back buffer's pixels read, and the fixed-function lighting equations a
// lit face is expected to follow.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/core/open_engine_test.h"
#include "vanta/vanta.h"

namespace vanta::test {

// A colour as three channels 0 ... 255.
struct Rgb {
  float r, g, b;
};

inline ::testing::AssertionResult PixelNear(std::uint32_t actual, Rgb expected, float tolerance) {
  const float channels[3] = {static_cast<float>(actual >> 16 & 0xFF),
                             static_cast<float>(actual >> 8 & 0xFF),
                             static_cast<float>(actual & 0xFF)};
  const float wanted[3] = {expected.r, expected.g, expected.b};
  for (int c = 0; c < 3; ++c)
    if (std::fabs(channels[c] - wanted[c]) > tolerance)
      return ::testing::AssertionFailure()
             << "pixel (" << channels[0] << ", " << channels[1] << ", " << channels[2]
             << ") expected (" << wanted[0] << ", " << wanted[1] << ", " << wanted[2] << ")";
  return ::testing::AssertionSuccess();
}

inline Rgb Grey(float level) { return {level, level, level}; }

// The cosine between a face normal and the way towards a light shining along `direction`,
// never below 0.
inline float Lambert(float nx, float ny, float nz, float dx, float dy, float dz) {
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  return std::max(0.0f, -(nx * dx + ny * dy + nz * dz) / length);
}

class SceneTest : public OpenEngineTest {
 protected:
  static constexpr float DefaultAmbient = 63;  // 25 percent of 255, truncated
  static constexpr std::uint32_t Navy = 0xFF000080u;  // camera 0's backdrop

  void SetUp() override {
    OpenEngineTest::SetUp();
    SetManualSync();
  }

  std::uint32_t Frame(int x, int y) {
    Sync();
    return ReadPoint(x, y);
  }

  // A scratch folder holding files other programs write for the test.
  std::string Scratch() {
    if (scratch_.empty()) {
      char name[] = "/tmp/vanta-scene-XXXXXX";
      scratch_ = mkdtemp(name);
    }
    return scratch_;
  }
  void TearDown() override {
    OpenEngineTest::TearDown();
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  // An image made by ImageMagick: `size` pixels of `colour` (an ImageMagick colour name).
  void LoadPlainImage(int id, const std::string& colour, int size = 8) {
    const std::string file = Scratch() + "/image" + std::to_string(id) + ".png";
    const std::string command = "convert -size " + std::to_string(size) + "x" +
                                std::to_string(size) + " 'xc:" + colour + "' " + file;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    LoadImage(file.c_str(), id);
    ASSERT_EQ(ImageExist(id), 1);
  }

 private:
  std::string scratch_;
};

}  // namespace vanta::test
