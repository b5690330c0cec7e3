// Text in the double-byte character sets, drawn straight onto the current drawing surface.
#pragma once

#include "engine/text/text_state.h"

namespace vanta::text {

// Draws `text` with its cell's top-left at (x, y) in the atlas font, in the text foreground
// colour, over a box of the background colour when the text is opaque.
void DrawDoubleByteText(TextState& state, int x, int y, const char* text);

}  // namespace vanta::text
