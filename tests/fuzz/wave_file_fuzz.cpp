// libFuzzer target for the WAV reader: any bytes give a file whose samples lie inside them, or
// none. A file in another encoding than PCM then goes through the converter, as the sound
// module loads it, which must give consistent 16-bit PCM in whole frames, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/dsound/pcm_conversion.h"
#include "platform/dsound/wave_file.h"

namespace {

using namespace vanta::dsound;

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequirePcm(const PcmSound& pcm) {
  const WaveFormat& f = pcm.format;
  Require(f.formatTag == FormatPcm && f.bitsPerSample == 16 &&
          IsConsistentPcm(f.channels, f.samplesPerSecond, f.blockAlign, f.bitsPerSample));
  Require(!pcm.data.empty() && pcm.data.size() % f.blockAlign == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = ReadWaveFile(data, size);
  if (!file) return 0;
  Require(file->dataOffset <= size && file->dataSize <= size - file->dataOffset);
  Require(file->format.blockAlign != 0 && file->dataSize % file->format.blockAlign == 0);
  // Touch every byte the reader hands out, so the sanitizer sees any read past the input.
  volatile std::uint8_t sum = 0;
  for (std::size_t i = 0; i < file->dataSize; ++i) sum = sum + data[file->dataOffset + i];
  if (file->format.formatTag != FormatPcm)
    if (const auto pcm = ConvertToPcm(data, size)) RequirePcm(*pcm);
  return 0;
}
