// The vector module started as the core starts it (error slot, then the core record), with an
// empty store, and the last runtime error message at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/shared/maths/matrix.h"
#include "engine/vectors/access.h"
#include "engine/vectors/links.h"
#include "engine/vectors/module.h"
#include "platform/win/win.h"
#include "vanta/vanta.h"
#include "vanta/vectors.h"

namespace vanta::test {

class VectorStoreTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;

  void SetUp() override {
    vectors::Destructor();
    SetErrorSlot(&slot);
    vectors::SetErrorHandler(&slot);
    vectors::PassCoreData(GetCoreData());
  }
  void TearDown() override {
    vectors::BindCameraMatrices(nullptr, nullptr);
    vectors::BindViewport(nullptr);
    vectors::Destructor();
  }

  int MessageCount() const { return win::LastMessage().count; }
  const std::string& LastMessage() const { return win::LastMessage().text; }
};

}  // namespace vanta::test
