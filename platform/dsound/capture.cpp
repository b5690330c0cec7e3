// Audio capture on SDL2's queued capture devices.
#include "platform/dsound/capture.h"

#include "platform/dsound/quiet_libraries.h"

#include <SDL.h>

#include <algorithm>

namespace vanta::dsound {

std::unique_ptr<Capture> Capture::Open(int rate, int channels) {
  QuietAudioLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 1024;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<Capture>(new Capture(device));
}

Capture::~Capture() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Capture::Collect(std::size_t limit) {
  std::uint8_t slice[4096];
  while (bytes_.size() < limit) {
    const Uint32 got = SDL_DequeueAudio(device_, slice, sizeof slice);
    if (got == 0) break;
    const std::size_t keep = std::min<std::size_t>(got, limit - bytes_.size());
    bytes_.insert(bytes_.end(), slice, slice + keep);
  }
}

}  // namespace vanta::dsound
