// libFuzzer target for the 3DS reader: the input is read as a 3DS file; an object it makes is
// set up and played.
#include <cstddef>
#include <cstdint>

#include "engine/convert/three_ds_reader.h"
#include "tests/fuzz/play_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  fuzz::SetUpAndPlay(convert::Read3ds({data, size}), 1, 2);
  return 0;
}
