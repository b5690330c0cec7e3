// Test access to force feedback. Controllers of a chosen product name (SDL's virtual joysticks,
// say) report force feedback, and the effects that would go to their device are recorded.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vanta::dinput {

struct RecordedEffect {
  SDL_HapticEffect effect;  // as last uploaded
  int uploads = 0;          // creation and every update
  int runs = 0;
  std::uint32_t lastIterations = 0;
  int stops = 0;
  bool destroyed = false;
};

// Controllers named `productName` opened from now on record into one shared log; `supported` is
// the SDL_HAPTIC_ bits they report.
void AttachRecordingHapticForTesting(const std::string& productName, std::uint32_t supported);
void DetachRecordingHapticsForTesting();  // forgets the names and the log
const std::vector<RecordedEffect>& RecordedEffectsForTesting();  // by effect id
int RecordedAutocenterForTesting();  // last percentage set; -1 before any

}  // namespace vanta::dinput
