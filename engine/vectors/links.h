// What the store reads from other modules: the current camera's view and projection (set by the
// camera module) and the device's viewport (set by the module that owns the device). Until a
// source is bound the store answers identity matrices and a viewport over the whole screen
// (empty before the core record arrives).
#pragma once

#include "engine/shared/maths/types.h"

namespace vanta::vectors {

using MatrixSource = maths::Matrix (*)();
using ViewportSource = maths::Viewport (*)();

void BindCameraMatrices(MatrixSource view, MatrixSource projection);  // nulls unbind
void BindViewport(ViewportSource viewport);                           // null unbinds

maths::Matrix CurrentView();
maths::Matrix CurrentProjection();
maths::Viewport CurrentViewport();

}  // namespace vanta::vectors
