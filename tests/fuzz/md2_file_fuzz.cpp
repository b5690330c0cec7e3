// libFuzzer target for the MD2 reader: the input is read as an MD2 model; an object it makes is
// set up and played across its morph frames.
#include <cstddef>
#include <cstdint>

#include "engine/convert/md2_reader.h"
#include "engine/object3d/animate.h"
#include "engine/object3d/setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  auto object = convert::ReadMd2({data, size});
  if (!object || !object3d::SetUpObject(*object)) return 0;
  object->playing = true;
  object->speed = 0.5f;
  object->endFrame = object->totalFrames;
  for (int update = 0; update < 4; ++update) object3d::AnimateObject(*object);
  return 0;
}
