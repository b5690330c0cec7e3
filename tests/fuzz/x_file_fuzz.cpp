// libFuzzer target for the X file reader (text, binary and MSZIP-compressed): the input is read
// as an X file; an object it makes is set up and played through its keys and bones.
#include <cstddef>
#include <cstdint>

#include "engine/convert/x/x_reader.h"
#include "engine/object3d/animate.h"
#include "engine/object3d/setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  auto object = convert::ReadXFile({data, size});
  if (!object || !object3d::SetUpObject(*object)) return 0;
  object->playing = true;
  object->speed = 7;
  object->endFrame = object->totalFrames;
  for (int update = 0; update < 3; ++update) object3d::AnimateObject(*object);
  return 0;
}
