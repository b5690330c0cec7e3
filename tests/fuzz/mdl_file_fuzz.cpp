// libFuzzer target for the MDL reader: the input is read as an MDL model; an object it makes is
// set up and played across its morph frames.
#include <cstddef>
#include <cstdint>

#include "engine/convert/mdl_reader.h"
#include "tests/fuzz/play_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  fuzz::SetUpAndPlay(convert::ReadMdl({data, size}), 0.5f, 4);
  return 0;
}
