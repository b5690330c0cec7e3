// The glyph atlas: codes 32 to 255 of the current font drawn into one texture.
#pragma once

#include "engine/text/text_state.h"

namespace vanta::text {

// Builds the atlas for the current settings (font, texture, glyph boxes); shows a runtime error
// and leaves the texture absent when it cannot be made.
void BuildAtlas(TextState& state);
void ReleaseAtlas(TextState& state);

}  // namespace vanta::text
