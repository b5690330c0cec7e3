// Start-up: the default display request is a centred 640 x 480 window with an empty caption.
#include <cstdint>

#include <vanta/vanta.h>

#include "quillet.h"

namespace quillet {

const char* CommandLine = nullptr;

namespace {
vanta::CoreData* core = vanta::GetCoreData();
std::int32_t errorSlot = 0;
}  // namespace

int StartApplication() {
  core = vanta::GetCoreData();
  errorSlot = 0;
  vanta::WireModules();
  vanta::SetErrorSlot(&errorSlot);
  // Whether the engine opened is not examined: the demo runs either way.
  vanta::OpenEngine(1, 640, 480, 32, nullptr, "");
  return 0;
}

}  // namespace quillet
