// libFuzzer target for the X file reader (text, binary and MSZIP-compressed): the input is read
// as an X file; an object it makes is set up and played through its keys and bones.
#include <cstddef>
#include <cstdint>

#include "engine/convert/x/x_reader.h"
#include "tests/fuzz/play_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  fuzz::SetUpAndPlay(convert::ReadXFile({data, size}), 7, 3);
  return 0;
}
