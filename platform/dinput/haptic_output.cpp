// Where force-feedback effects go: the controller's SDL haptic device, or, in tests, a recorder
// that keeps every effect as it would have been uploaded.
#include <memory>

#include "platform/dinput/internal.h"
#include "platform/dinput/testing.h"

namespace vanta::dinput {

struct RecordingHaptic {
  std::string productName;
  std::uint32_t supported = 0;
};

namespace {

struct Recording {
  std::vector<std::unique_ptr<RecordingHaptic>> haptics;
  std::vector<RecordedEffect> effects;
  int autocenter = -1;
};

Recording& TheRecording() {
  static auto& recording = *new Recording;
  return recording;
}

RecordedEffect* Recorded(int id) {
  auto& effects = TheRecording().effects;
  if (id < 0 || id >= static_cast<int>(effects.size()) || effects[id].destroyed) return nullptr;
  return &effects[id];
}

}  // namespace

RecordingHaptic* RecorderFor(const char* productName) {
  if (!productName) return nullptr;
  for (const auto& haptic : TheRecording().haptics)
    if (haptic->productName == productName) return haptic.get();
  return nullptr;
}

std::uint32_t SupportedEffects(const HapticOutput& output) {
  if (output.recorder) return output.recorder->supported;
  return output.device ? SDL_HapticQuery(output.device) : 0;
}

int NewEffect(const HapticOutput& output, SDL_HapticEffect& effect) {
  if (!output.recorder) return output.device ? SDL_HapticNewEffect(output.device, &effect) : -1;
  auto& effects = TheRecording().effects;
  RecordedEffect recorded;
  recorded.effect = effect;
  recorded.uploads = 1;
  effects.push_back(recorded);
  return static_cast<int>(effects.size()) - 1;
}

bool UpdateEffect(const HapticOutput& output, int id, SDL_HapticEffect& effect) {
  if (!output.recorder)
    return output.device && SDL_HapticUpdateEffect(output.device, id, &effect) == 0;
  RecordedEffect* recorded = Recorded(id);
  if (!recorded) return false;
  recorded->effect = effect;
  ++recorded->uploads;
  return true;
}

bool RunEffect(const HapticOutput& output, int id, std::uint32_t iterations) {
  if (!output.recorder)
    return output.device && SDL_HapticRunEffect(output.device, id, iterations) == 0;
  RecordedEffect* recorded = Recorded(id);
  if (!recorded) return false;
  ++recorded->runs;
  recorded->lastIterations = iterations;
  return true;
}

bool StopOutputEffect(const HapticOutput& output, int id) {
  if (!output.recorder) return output.device && SDL_HapticStopEffect(output.device, id) == 0;
  RecordedEffect* recorded = Recorded(id);
  if (!recorded) return false;
  ++recorded->stops;
  return true;
}

void DestroyEffect(const HapticOutput& output, int id) {
  if (output.recorder) {
    if (RecordedEffect* recorded = Recorded(id)) recorded->destroyed = true;
  } else if (output.device) {
    SDL_HapticDestroyEffect(output.device, id);
  }
}

bool SetAutocenter(const HapticOutput& output, int percent) {
  if (!output.recorder)
    return output.device && SDL_HapticSetAutocenter(output.device, percent) == 0;
  TheRecording().autocenter = percent;
  return true;
}

void CloseOutput(HapticOutput& output) {
  if (output.device) SDL_HapticClose(output.device);
  output = HapticOutput{};
}

void AttachRecordingHapticForTesting(const std::string& productName, std::uint32_t supported) {
  auto haptic = std::make_unique<RecordingHaptic>();
  haptic->productName = productName;
  haptic->supported = supported;
  TheRecording().haptics.push_back(std::move(haptic));
}

void DetachRecordingHapticsForTesting() { TheRecording() = Recording{}; }

const std::vector<RecordedEffect>& RecordedEffectsForTesting() { return TheRecording().effects; }

int RecordedAutocenterForTesting() { return TheRecording().autocenter; }

}  // namespace vanta::dinput
