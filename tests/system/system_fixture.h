// The system module started as the core starts it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/system/module.h"
#include "vanta/vanta.h"

namespace vanta::test {

class SystemTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;

  void SetUp() override {
    SetErrorSlot(&slot);
    system::SetErrorHandler(&slot);
    system::PassCoreData(GetCoreData());
    system::Constructor();
  }
  void TearDown() override { system::Destructor(); }
};

}  // namespace vanta::test
