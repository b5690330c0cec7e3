// An engine opened headless on SDL's offscreen driver, with recording modules installed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/core_state.h"
#include "tests/core/fake_modules.h"
#include "vanta/vanta.h"

namespace vanta::test {

class EngineTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;

  // Wires the engine, lets `install` fill the module table, and opens a 640 x 480 window.
  template <typename Install>
  void OpenWith(int mode, Install install) {
    WireModules();
    install();
    SetErrorSlot(&slot);
    CallLog().clear();
    ASSERT_EQ(OpenEngine(mode, 640, 480, 32, nullptr, ""), 0);
  }
  void Open(int mode = 1) { OpenWith(mode, InstallRecordingModules); }
  // Closing twice is harmless, so tests that close the engine themselves need not say so.
  void TearDown() override { CloseEngine(); }
};

}  // namespace vanta::test
