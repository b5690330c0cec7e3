// The base of the suites that need the whole engine open: WireModules, the error slot watched,
// and OpenEngine on a 640 x 480 window (SDL's offscreen driver in ctest), closed after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "vanta/vanta.h"

namespace vanta::test {

class OpenEngineTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;  // the error slot: the number of the last runtime error

  void SetUp() override {
    WireModules();
    SetErrorSlot(&slot);
    ASSERT_EQ(OpenEngine(1, 640, 480, 32, nullptr, ""), 0);
  }
  void TearDown() override { CloseEngine(); }
};

}  // namespace vanta::test
