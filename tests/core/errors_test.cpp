// The error slot and the message boxes.
#include <cstring>
#include <functional>

#include "engine/core/memory_service.h"
#include "tests/core/engine_fixture.h"

namespace vanta::test {
namespace {

// Without a slot RaiseError returns null. Once a slot is set it returns the slot's address and
// stores each number raised, so after 506 and then 502 the slot holds 502. Neither WarnError nor a
// message box writes to it.
TEST(ErrorSlot, RaiseErrorKeepsTheLastNumberAndDoesNothingWithoutASlot) {
  SetErrorSlot(nullptr);
  EXPECT_EQ(RaiseError(502), nullptr);

  std::int32_t slot = 0;
  SetErrorSlot(&slot);
  EXPECT_EQ(GetCoreData()->ErrorSlotAddress, &slot);
  EXPECT_EQ(RaiseError(506), &slot);
  RaiseError(502);
  EXPECT_EQ(slot, 502);
  WarnError(8002);
  EXPECT_EQ(slot, 502);
  ShowRuntimeError("Cannot go on");
  EXPECT_EQ(slot, 502);  // boxes leave the slot alone
}

// Each case calls one message function and compares the recorded box with the text, caption and
// icon expected for it.
TEST(MessageBoxes, CarryTheirCaptionsAndIcons) {
  struct Case {
    std::function<void()> show;
    const char* text;
    const char* caption;
    win::MessageIcon icon;
  };
  const Case cases[] = {
      {[] { ShowRuntimeError("Could not create device"); }, "Could not create device",
       "Runtime Error", win::MessageIcon::Error},
      {[] { ShowInfoMessage("Saved", "Editor"); }, "Saved", "Editor",
       win::MessageIcon::Information},
      {[] { ShowEarlyExitError(); }, "You have hit a FUNCTION declaration mid-program!",
       "Early Exit Error", win::MessageIcon::None},
  };
  for (const Case& c : cases) {
    // Comparing the count before and after shows the call raised exactly one box, so a record left
    // by an earlier case cannot pass.
    const int before = win::LastMessage().count;
    c.show();
    EXPECT_EQ(win::LastMessage().count, before + 1);
    EXPECT_EQ(win::LastMessage().text, c.text);
    EXPECT_EQ(win::LastMessage().caption, c.caption);
    EXPECT_EQ(win::LastMessage().icon, c.icon);
  }
}

// The copy lives in a block from core::Allocate, the engine's own allocator, because
// ShowExitMessage takes these texts over and leaves both fields null.
char* CopyText(const char* text) {
  char* block = core::Allocate<char>(std::strlen(text) + 1);
  std::strcpy(block, text);
  return block;
}

TEST_F(EngineTest, ShowExitMessageQuitsShowsTheMessageAndFreesIt) {
  Open();
  std::int32_t runState = 0;
  SetRunStateAddress(&runState);
  CoreData& d = *GetCoreData();
  d.ExitMessage = CopyText("Thanks for playing");
  d.ExitCaption = CopyText("Goodbye");
  // Returning 0 while setting the run state to 2 lets the next PumpMessages report 1.
  EXPECT_EQ(ShowExitMessage(), 0);
  EXPECT_EQ(runState, 2);
  EXPECT_EQ(win::LastMessage().text, "Thanks for playing");
  EXPECT_EQ(win::LastMessage().caption, "Goodbye");
  EXPECT_EQ(d.ExitMessage, nullptr);
  EXPECT_EQ(d.ExitCaption, nullptr);
  EXPECT_EQ(PumpMessages(), 1);
  // Clearing the address keeps later tests from writing through a pointer to this test's stack
  // variable.
  SetRunStateAddress(nullptr);
}

}  // namespace
}  // namespace vanta::test
