// Host addresses: the run-state and step-state integers a host program may watch, and the exit
// message.
#include "engine/core/core_state.h"
#include "engine/core/memory_service.h"

namespace vanta {

void SetRunStateAddress(std::int32_t* address) { core::State().runStateAddress = address; }
void SetStepStateAddress(std::int32_t* address) { core::State().stepStateAddress = address; }

int StepOrProcess(std::int32_t value) {
  std::int32_t* step = core::State().stepStateAddress;
  if (step && *step == 1) {
    *step = value;
    return 1;
  }
  return ProcessMessages();
}

int ShowExitMessage() {
  CoreData& d = core::Data();
  core::State().window.quitSeen = true;
  if (core::State().runStateAddress) *core::State().runStateAddress = 2;
  if (d.ExitMessage) {
    win::MessageBox(d.ExitMessage, d.ExitCaption ? d.ExitCaption : "", win::MessageIcon::None);
    core::Free(d.ExitMessage);
    core::Free(d.ExitCaption);
  }
  return 0;
}

}  // namespace vanta
