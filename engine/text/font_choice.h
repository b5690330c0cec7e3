// The font the text settings ask for: the two height rules and the remembered character set.
#pragma once

#include "engine/text/text_state.h"
#include "platform/font/font.h"

namespace vanta::text {

// The request for the current settings; remembers a non-zero character set and sets the
// double-byte flag from the remembered set.
font::FontRequest FontRequestFor(TextState& state, float scale);

}  // namespace vanta::text
