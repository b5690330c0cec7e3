// The camera and viewport sources.
#include "engine/vectors/links.h"

#include "engine/shared/maths/matrix.h"
#include "engine/vectors/module.h"

namespace vanta::vectors {

namespace {
MatrixSource viewSource = nullptr;
MatrixSource projectionSource = nullptr;
ViewportSource viewportSource = nullptr;
}  // namespace

void BindCameraMatrices(MatrixSource view, MatrixSource projection) {
  viewSource = view;
  projectionSource = projection;
}

void BindViewport(ViewportSource viewport) { viewportSource = viewport; }

maths::Matrix CurrentView() { return viewSource ? viewSource() : maths::Identity(); }

maths::Matrix CurrentProjection() {
  return projectionSource ? projectionSource() : maths::Identity();
}

maths::Viewport CurrentViewport() {
  if (viewportSource) return viewportSource();
  maths::Viewport screen;
  if (const CoreData* core = Core()) {
    screen.width = static_cast<std::uint32_t>(core->ScreenWidth > 0 ? core->ScreenWidth : 0);
    screen.height = static_cast<std::uint32_t>(core->ScreenHeight > 0 ? core->ScreenHeight : 0);
  }
  return screen;
}

}  // namespace vanta::vectors
