// libFuzzer target for the object file reader: the input is read as an object file; an object it
// makes is set up as a loaded one would be, played through its morph frames and bones, and
// written again, and that image must read back into an object of the same frames.
#include <cstddef>
#include <cstdint>

#include "engine/object3d/animate.h"
#include "engine/object3d/setup.h"
#include "engine/object3d/vxm/vxm_reader.h"
#include "engine/object3d/vxm/vxm_writer.h"

namespace {

using namespace vanta;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto object = object3d::vxm::ReadObjectFile({data, size});
  if (!object || !object3d::SetUpObject(*object)) return 0;
  object->playing = true;
  object->endFrame = object->totalFrames;
  for (int update = 0; update < 3; ++update) object3d::AnimateObject(*object);
  const std::vector<std::uint8_t> image = object3d::vxm::WriteObjectFile(*object);
  auto again = object3d::vxm::ReadObjectFile(image);
  Require(again && object3d::SetUpObject(*again));
  Require(again->frameList.size() == object->frameList.size());
  return 0;
}
