// The automatic collision step, in two halves a frame apart: the record step (end of a frame)
// remembers where everything was; the resolve step (early in the next frame) moves each object in
// the step that has moved since, and the camera in the step, back out of whatever it now
// touches, sliding or stopping as it was set to.
#pragma once

namespace vanta::collision {

void RecordStep();
void ResolveStep();

}  // namespace vanta::collision
