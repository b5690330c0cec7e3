// The atlas, vertex buffer and state blocks together: made, remade and released as one.
#pragma once

#include "engine/text/text_state.h"

namespace vanta::text {

// Releases the atlas and the vertex buffer, builds the atlas again, creates the vertex buffer
// and records the state blocks again.
void Rebuild(TextState& state);
void ReleaseDeviceObjects(TextState& state);

}  // namespace vanta::text
