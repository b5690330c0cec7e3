// Turns a WAV file of any encoding libsndfile reads (ADPCM, mu-law, A-law, GSM, float,
// extensible formats ...) into 16-bit PCM with the file's channels and rate: the stand-in for
// the system's compression manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dsound/wave_file.h"

namespace vanta::dsound {

struct PcmSound {
  WaveFormat format;  // always PCM, 16 bits
  std::vector<std::uint8_t> data;
};

// Decodes the whole file held in `bytes`; nullopt when it cannot be decoded or holds nothing.
std::optional<PcmSound> ConvertToPcm(const std::uint8_t* bytes, std::size_t size);

}  // namespace vanta::dsound
