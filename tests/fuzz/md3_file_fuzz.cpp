// libFuzzer target for the MD3 reader: the input is read as one MD3 file; an object it makes is
// set up and played across its morph frames. The same bytes are read as animation.cfg and .skin
// texts too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/convert/md3_model.h"
#include "engine/convert/md3_texts.h"
#include "tests/fuzz/play_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanta;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  convert::ParseAnimationConfig(text);
  convert::ParseSkin(text);
  fuzz::SetUpAndPlay(convert::ReadMd3({data, size}), 0.5f, 4);
  return 0;
}
