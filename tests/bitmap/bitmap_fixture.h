// Bitmap tests: the engine fixture of the 2D tests, bitmaps filled with known stored values
// through the memory-block service, and their surfaces read back through real locks.
#pragma once

#include <cstring>
#include <vector>

#include "engine/shared/media_data.h"
#include "tests/draw2d/part_rules.h"

namespace vanta::test {

class BitmapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    slot = 0;
  }

  // Makes bitmap `id` of width x height at `depth` bits holding `values` row by row.
  static void Fill(int id, int width, int height, int depth,
                   const std::vector<std::uint32_t>& values) {
    const std::size_t bytes = static_cast<std::size_t>(depth / 8);
    std::vector<unsigned char> data(values.size() * bytes);
    for (std::size_t i = 0; i < values.size(); ++i) std::memcpy(&data[i * bytes], &values[i], bytes);
    media::Services().setBitmapData(id, width, height, depth, data.data(), data.size());
  }

  // The stored values of bitmap `id`'s surface; the current bitmap stays as it was.
  static Pixels Read(int id) {
    const int current = GetCurrentBitmap();
    SetCurrentBitmap(id);
    Pixels pixels = Current();
    SetCurrentBitmap(current);
    return pixels;
  }

  // The error slot's number since the last call, cleared.
  int TakeError() { return std::exchange(slot, 0); }
};

}  // namespace vanta::test
