// Force feedback on the chosen controller: ten effect slots, each created on first use and
// updated (and restarted) by later commands. Arguments are checked before anything reaches the
// controller.
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/input/input_state.h"
#include "vanta/input.h"

namespace vanta {
namespace {

constexpr int kNoForceFeedback = 4101, kBadMagnitude = 4102, kBadDuration = 4103,
              kBadAngle = 4104;
constexpr int kSlotUp = 1, kSlotDown = 2, kSlotLeft = 3, kSlotRight = 4, kSlotAngle = 5,
              kSlotPeriodicShort = 6, kSlotImpact = 7, kSlotPeriodicLong = 8, kSlotDamperA = 9,
              kSlotDamperB = 10;
constexpr std::uint32_t kPushMicroseconds = 100000;

bool HasForceFeedback() {
  const input::InputState& s = input::State();
  if (s.joystick && s.forceFeedback) return true;
  RaiseError(kNoForceFeedback);
  return false;
}

// Negative values compare as large unsigned ones, so they fail too.
bool MagnitudeOk(int magnitude) {
  if (static_cast<std::uint32_t>(magnitude) <= 100) return true;
  RaiseError(kBadMagnitude);
  return false;
}

bool DurationOk(int duration) {
  if (duration >= 0) return true;
  RaiseError(kBadDuration);
  return false;
}

// Every effect plays 50 ms longer than asked; 0 plays until stopped.
std::uint32_t DurationMicroseconds(int milliseconds) {
  if (milliseconds == 0) return dinput::INFINITE_DURATION;
  const std::uint64_t microseconds = static_cast<std::uint64_t>(milliseconds) * 1000 + 50000;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(microseconds, dinput::INFINITE_DURATION - 1));
}

dinput::EffectParameters Polar(int magnitude, std::int32_t direction,
                               std::uint32_t durationMicroseconds) {
  dinput::EffectParameters p;
  p.direction[0] = direction;
  p.durationMicroseconds = durationMicroseconds;
  p.magnitude = magnitude * 100;
  return p;
}

dinput::EffectParameters Periodic(int magnitude, int duration, std::uint32_t periodMicroseconds) {
  dinput::EffectParameters p = Polar(magnitude, 0, DurationMicroseconds(duration));
  p.periodMicroseconds = periodMicroseconds;
  return p;
}

dinput::EffectParameters Damper(int magnitude, int duration, std::int32_t towards) {
  dinput::EffectParameters p;
  p.polar = false;
  p.direction[0] = p.direction[1] = towards;
  p.durationMicroseconds = DurationMicroseconds(duration);
  p.positiveCoefficient = magnitude * 50;
  p.positiveSaturation = 10000;
  return p;
}

// Creates the slot's effect or gives it the new parameters (which restarts it); false when the
// controller refused.
bool Upload(int slot, dinput::EffectType type, const dinput::EffectParameters& parameters) {
  dinput::Effect*& effect = input::State().effects[slot];
  if (effect) return dinput::Succeeded(dinput::SetEffectParameters(effect, parameters, true));
  return dinput::Succeeded(dinput::CreateEffect(input::State().joystick, type, parameters, effect));
}

// Uploads and starts the slot's effect once; false when the controller refused it.
bool Play(int slot, dinput::EffectType type, const dinput::EffectParameters& parameters) {
  if (!Upload(slot, type, parameters)) return false;
  dinput::StartEffect(input::State().effects[slot], 1);
  return true;
}

void Push(int slot, int magnitude, std::int32_t direction) {
  if (!HasForceFeedback() || !MagnitudeOk(magnitude)) return;
  Play(slot, dinput::EffectType::ConstantForce, Polar(magnitude, direction, kPushMicroseconds));
}

bool TimedArgumentsOk(int magnitude, int duration) {
  return HasForceFeedback() && MagnitudeOk(magnitude) && DurationOk(duration);
}

void SetAutoCentre(bool on) {
  input::InputState& s = input::State();
  if (!HasForceFeedback()) return;
  dinput::Unacquire(s.joystick);
  dinput::SetAutoCenter(s.joystick, on);
  dinput::Acquire(s.joystick);
}

}  // namespace

void ForceUp(int magnitude) { Push(kSlotUp, magnitude, 18000); }
void ForceDown(int magnitude) { Push(kSlotDown, magnitude, 0); }
void ForceLeft(int magnitude) { Push(kSlotLeft, magnitude, 9000); }
void ForceRight(int magnitude) { Push(kSlotRight, magnitude, 27000); }

void ForceAngle(int magnitude, int angle, int duration) {
  if (!HasForceFeedback() || !MagnitudeOk(magnitude)) return;
  if (static_cast<std::uint32_t>(angle) > 360) {
    RaiseError(kBadAngle);
    return;
  }
  if (!DurationOk(duration)) return;
  Play(kSlotAngle, dinput::EffectType::ConstantForce,
       Polar(magnitude, angle * 100, DurationMicroseconds(duration)));
}

void ForcePeriodicShort(int magnitude, int duration) {
  if (!TimedArgumentsOk(magnitude, duration)) return;
  Play(kSlotPeriodicShort, dinput::EffectType::Periodic, Periodic(magnitude, duration, 50000));
}

void ForceImpact(int magnitude, int duration) {
  if (!TimedArgumentsOk(magnitude, duration)) return;
  Play(kSlotImpact, dinput::EffectType::ConstantForce,
       Polar(magnitude, 0, DurationMicroseconds(duration)));
}

void ForcePeriodicLong(int magnitude, int duration) {
  if (!TimedArgumentsOk(magnitude, duration)) return;
  Play(kSlotPeriodicLong, dinput::EffectType::Periodic, Periodic(magnitude, duration, 100000));
}

void ForceDamper(int magnitude, int duration) {
  if (!TimedArgumentsOk(magnitude, duration)) return;
  if (Play(kSlotDamperA, dinput::EffectType::Damper, Damper(magnitude, duration, 1)))
    Play(kSlotDamperB, dinput::EffectType::Damper, Damper(magnitude, duration, -1));
}

void ForceStop() {
  if (!HasForceFeedback()) return;
  for (dinput::Effect* effect : input::State().effects)
    if (effect) dinput::StopEffect(effect);
}

void ForceAutoCentreOn() { SetAutoCentre(true); }
void ForceAutoCentreOff() { SetAutoCentre(false); }

}  // namespace vanta
