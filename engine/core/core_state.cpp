// The shared record and the core's own state.
#include "engine/core/core_state.h"

namespace vanta {

namespace {
CoreData coreData{};
core::CoreState coreState{};
}  // namespace

CoreData* GetCoreData() { return &coreData; }

namespace core {

CoreState& State() { return coreState; }
CoreData& Data() { return coreData; }

}  // namespace core
}  // namespace vanta
