// The object renderer's state.
#include "engine/object3d/render/renderer_state.h"

namespace vanta::object3d::render {

Renderer& RendererState() {
  static auto& state = *new Renderer;
  return state;
}

void ResetCache() { RendererState().cache = {}; }

}  // namespace vanta::object3d::render
