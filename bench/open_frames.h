// The frame function of a benchmark scene opened in the process that draws it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vanta::bench {

// A new Scene opened on `picture` (Scene::Open(picture) true on success) and the function that
// draws one frame of it (Scene::DrawFrame), or an empty function when it does not open.
template <class Scene>
std::function<void()> OpenFrames(const std::string& picture) {
  auto scene = std::make_shared<Scene>();
  if (!scene->Open(picture)) return {};
  return [scene] { scene->DrawFrame(); };
}

}  // namespace vanta::bench
