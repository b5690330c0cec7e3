// libFuzzer target for the MD2 reader: the input is read as an MD2 model; an object it makes is
// set up and played across its morph frames.
#include <cstddef>
#include <cstdint>

#include "engine/convert/md2_reader.h"
#include "tests/fuzz/play_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  fuzz::SetUpAndPlay(convert::ReadMd2({data, size}), 0.5f, 4);
  return 0;
}
