// libFuzzer target for the WAV reader: any bytes give a file whose samples lie inside them, or
// none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/dsound/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = vanta::dsound::ReadWaveFile(data, size);
  if (!file) return 0;
  if (file->dataOffset > size || file->dataSize > size - file->dataOffset) std::abort();
  if (file->format.blockAlign == 0 || file->dataSize % file->format.blockAlign != 0) std::abort();
  // Touch every byte the reader hands out, so the sanitizer sees any read past the input.
  volatile std::uint8_t sum = 0;
  for (std::size_t i = 0; i < file->dataSize; ++i) sum = sum + data[file->dataOffset + i];
  return 0;
}
