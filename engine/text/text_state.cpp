// The text module's state and its accessors.
#include "engine/text/text_state.h"

#include "engine/display/services.h"

namespace vanta::text {

namespace {
TextState state;
}  // namespace

TextState& State() { return state; }
gpu::Device* Device() { return display::GetDevice(); }

}  // namespace vanta::text
