// Runtime errors: commands store a number in the error slot and return; conditions a module
// cannot continue from are shown in a "Runtime Error" box.
#include "engine/core/errors.h"

#include "engine/core/core_state.h"
#include "platform/win/win.h"

namespace vanta {

namespace {
std::int32_t* errorPointer = nullptr;
}  // namespace

namespace core {
void SetErrorPointer(std::int32_t* slot) { errorPointer = slot; }
std::int32_t* ErrorPointer() { return errorPointer; }
}  // namespace core

void SetErrorSlot(std::int32_t* slot) {
  core::State().errorSlot = slot;
  core::SetErrorPointer(slot);
  core::Data().ErrorSlotAddress = slot;
}

std::int32_t* RaiseError(int number) {
  if (errorPointer) *errorPointer = number;
  return errorPointer;
}

void WarnError(int) {}

void ShowRuntimeError(const char* message) {
  win::MessageBox(message ? message : "", "Runtime Error", win::MessageIcon::Error);
}

void ShowInfoMessage(const char* text, const char* caption) {
  win::MessageBox(text ? text : "", caption ? caption : "", win::MessageIcon::Information);
}

void ShowEarlyExitError() {
  win::MessageBox("You have hit a FUNCTION declaration mid-program!", "Early Exit Error",
                  win::MessageIcon::None);
}

}  // namespace vanta
