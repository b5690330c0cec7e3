// Force-feedback effects: parameters in the units programs use (magnitudes 0 ... 10000,
// microseconds, hundredths of a degree) turned into SDL haptic effects and sent to the
// controller's output.
#include <algorithm>
#include <cstring>

#include "platform/dinput/internal.h"

namespace vanta::dinput {
namespace {

constexpr std::uint32_t kPeriodicKinds[] = {SDL_HAPTIC_SINE, SDL_HAPTIC_TRIANGLE,
                                            SDL_HAPTIC_SAWTOOTHUP, SDL_HAPTIC_SAWTOOTHDOWN};

// The SDL effect kind of a type on this output; 0 when the output cannot play it.
std::uint32_t SdlKind(const HapticOutput& output, EffectType type) {
  const std::uint32_t supported = SupportedEffects(output);
  switch (type) {
    case EffectType::ConstantForce:
      return supported & SDL_HAPTIC_CONSTANT;
    case EffectType::Damper:
      return supported & SDL_HAPTIC_DAMPER;
    case EffectType::Periodic:
      for (const std::uint32_t kind : kPeriodicKinds)
        if (supported & kind) return kind;
      return 0;
  }
  return 0;
}

// -10000 ... 10000 scaled by the gain -> -32767 ... 32767.
Sint16 Level(std::int64_t value, std::uint32_t gain) {
  const std::int64_t scaled = value * std::min<std::uint32_t>(gain, 10000) / 10000;
  return static_cast<Sint16>(std::clamp<std::int64_t>(scaled * 32767 / 10000, -32767, 32767));
}

// 0 ... 10000 -> 0 ... 65535.
Uint16 Fraction(std::int64_t value) {
  return static_cast<Uint16>(std::clamp<std::int64_t>(value, 0, 10000) * 65535 / 10000);
}

Uint32 Milliseconds(std::uint32_t microseconds) {
  if (microseconds == INFINITE_DURATION) return SDL_HAPTIC_INFINITY;
  return static_cast<Uint32>((static_cast<std::uint64_t>(microseconds) + 500) / 1000);
}

SDL_HapticDirection DirectionOf(const EffectParameters& p) {
  SDL_HapticDirection direction{};
  direction.type = p.polar ? SDL_HAPTIC_POLAR : SDL_HAPTIC_CARTESIAN;
  direction.dir[0] = p.direction[0];
  direction.dir[1] = p.polar ? 0 : p.direction[1];
  return direction;
}

SDL_HapticEffect SdlEffect(std::uint32_t kind, const EffectParameters& p) {
  SDL_HapticEffect effect;
  std::memset(&effect, 0, sizeof effect);
  effect.type = static_cast<Uint16>(kind);
  if (kind == SDL_HAPTIC_CONSTANT) {
    effect.constant.direction = DirectionOf(p);
    effect.constant.length = Milliseconds(p.durationMicroseconds);
    effect.constant.level = Level(p.magnitude, p.gain);
  } else if (kind == SDL_HAPTIC_DAMPER) {
    SDL_HapticCondition& c = effect.condition;
    c.direction = DirectionOf(p);
    c.length = Milliseconds(p.durationMicroseconds);
    for (int axis = 0; axis < 2; ++axis) {  // the effect's two axes, X and Y
      c.right_sat[axis] = Fraction(p.positiveSaturation);
      c.left_sat[axis] = Fraction(p.negativeSaturation);
      c.right_coeff[axis] = Level(p.positiveCoefficient, p.gain);
      c.left_coeff[axis] = Level(p.negativeCoefficient, p.gain);
      c.deadband[axis] = Fraction(p.deadBand);
      c.center[axis] = Level(p.offset, 10000);
    }
  } else {
    SDL_HapticPeriodic& periodic = effect.periodic;
    periodic.direction = DirectionOf(p);
    periodic.length = Milliseconds(p.durationMicroseconds);
    periodic.period = static_cast<Uint16>(std::min<std::uint32_t>(
        Milliseconds(p.periodMicroseconds), 0xFFFF));
    periodic.magnitude = Level(p.magnitude, p.gain);
    periodic.offset = Level(p.offset, 10000);
    periodic.phase = static_cast<Uint16>(p.phase % 36000);
  }
  return effect;
}

}  // namespace

Result CreateEffect(Device* device, EffectType type, const EffectParameters& parameters,
                    Effect*& effect) {
  effect = nullptr;
  if (!device || !device->haptic.Present()) return DIERR_UNSUPPORTED;
  const std::uint32_t kind = SdlKind(device->haptic, type);
  if (kind == 0) return DIERR_UNSUPPORTED;
  SDL_HapticEffect sdl = SdlEffect(kind, parameters);
  const int id = NewEffect(device->haptic, sdl);
  if (id < 0) return DIERR_GENERIC;
  effect = new Effect{device, type, id};
  device->effects.push_back(effect);
  return DI_OK;
}

Result SetEffectParameters(Effect* effect, const EffectParameters& parameters, bool start) {
  if (!effect) return DIERR_INVALIDPARAM;
  const HapticOutput& output = effect->device->haptic;
  SDL_HapticEffect sdl = SdlEffect(SdlKind(output, effect->type), parameters);
  if (!UpdateEffect(output, effect->id, sdl)) return DIERR_GENERIC;
  if (start && !RunEffect(output, effect->id, 1)) return DIERR_GENERIC;
  return DI_OK;
}

Result StartEffect(Effect* effect, std::uint32_t iterations) {
  if (!effect) return DIERR_INVALIDPARAM;
  return RunEffect(effect->device->haptic, effect->id, iterations) ? DI_OK : DIERR_GENERIC;
}

Result StopEffect(Effect* effect) {
  if (!effect) return DIERR_INVALIDPARAM;
  return StopOutputEffect(effect->device->haptic, effect->id) ? DI_OK : DIERR_GENERIC;
}

void ReleaseEffect(Effect* effect) {
  if (!effect) return;
  Device* device = effect->device;
  DestroyEffect(device->haptic, effect->id);
  std::erase(device->effects, effect);
  delete effect;
}

}  // namespace vanta::dinput
