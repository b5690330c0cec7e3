// The sample exchange with memory blocks: a sound's format and a copy of its samples out, and
// a new plain sound made from raw PCM samples in.
#pragma once

#include <cstddef>

#include "engine/shared/media_data.h"

namespace vanta::sound {

// mode 1: the format and a new buffer (core::Allocate) of the samples of `id` when it exists;
// any other mode frees `buffer`.
void GetSoundData(int id, media::SoundFormat& format, unsigned char*& buffer, std::size_t& size,
                  int mode);
// Replaces sound `id` with a plain sound of `size` bytes of PCM samples. Only consistent PCM
// formats are taken (3002 otherwise); 3001 for an id out of range.
void SetSoundData(int id, const media::SoundFormat& format, const unsigned char* data,
                  std::size_t size);

}  // namespace vanta::sound
