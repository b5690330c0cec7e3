// A system's settings, blending, visibility and placement.
#include <utility>

#include "engine/particles/system.h"
#include "vanta/particles.h"

namespace vanta {

using namespace particles;

namespace {

// Changes the settings of system `id` when it is listed (7102 otherwise); `ranged` adds the
// number's range check (7104).
template <typename Edit>
void Change(int id, Edit edit, bool ranged = false) {
  // With `ranged`, FindSystem first raises 7104 for numbers outside 1 ... MaxId. Either way, a
  // missing system raises 7102 and the edit is skipped.
  if (ParticleSystem* system = ranged ? FindSystem(id) : FindListed(id)) edit(system->settings);
}

// A missing system yields 0 after raising 7102, the same value a system placed at 0 returns.
template <typename Reader>
float Read(int id, Reader read) {
  ParticleSystem* system = FindListed(id);
  return system ? read(system->settings) : 0.0f;
}

}  // namespace

void SetParticleColor(int id, int r, int g, int b) {
  Change(id, [&](Settings& s) {
    // Channels 0 ... 255 become 0 ... 1. Values outside that range are stored as they are and only
    // clamped by PackColour.
    s.colour = {r / 255.0f, g / 255.0f, b / 255.0f, 1};
  }, true);
}

// Looks the number up directly, so neither a missing nor an out-of-range number raises an error.
void SetParticleColorPercent(int id, int r, int g, int b) {
  if (ParticleSystem* system = State().systems.Find(id))
    system->settings.colour = {r / 100.0f, g / 100.0f, b / 100.0f, 1};
}

void SetParticleClock(int id, float seconds) {
  Change(id, [&](Settings& s) { s.clock = seconds; });
}
void SetParticleTimeStep(int id, float seconds) {
  Change(id, [&](Settings& s) { s.timeStep = seconds; });
}
void SetParticleEmissionCount(int id, int n) {
  Change(id, [&](Settings& s) { s.emissionCount = n; });
}
void SetParticleEmitVelocity(int id, float v) {
  Change(id, [&](Settings& s) { s.emitVelocity = v; });
}
void SetParticleEmitOrigin(int id, float x, float y, float z) {
  Change(id, [&](Settings& s) {
    // Fountains are placed with their scale set to pointSize, so the origin is divided by it. For
    // example, size 2 and x = 10 give 5, which lands at 10 once scaled.
    const float k = s.pointSize != 0 ? 1 / s.pointSize : 1;  // snow systems are not scaled
    s.emitOrigin[0] = x * k;
    s.emitOrigin[1] = y * k;
    s.emitOrigin[2] = z * k;
  });
}
void SetParticleGravity(int id, float g) {
  Change(id, [&](Settings& s) { s.gravity = g; }, true);
}
void SetParticleLife(int id, int percent) {
  Change(id, [&](Settings& s) { s.lifePercent = percent; }, true);
}
void SetParticleFloor(int id, int flag) {
  Change(id, [&](Settings& s) { s.floorEnabled = flag; }, true);
}
void SetParticleJitter(int id, float value) {
  // Given in thousandths: 5 moves each axis by ±0.005 every step.
  Change(id, [&](Settings& s) { s.jitter = value / 1000; }, true);
}

void EnableParticleBlend(int id, int mode) {
  Change(id, [&](Settings& s) {
    s.blendEnabled = true;
    s.blendMode = mode;
  });
}
void DisableParticleBlend(int id) {
  Change(id, [](Settings& s) {
    s.blendEnabled = false;
    // EnableParticleBlend leaves blendAlpha untouched, so an alpha set earlier keeps overriding
    // the mode until this resets it to -1.
    s.blendMode = -1;
    s.blendAlpha = -1;
  });
}
void SetParticleBlendAlpha(int id, int mode, int percent) {
  Change(id, [&](Settings& s) {
    // Percents outside 0 ... 100 change nothing, not even blendEnabled, and raise no error.
    if (percent < 0 || percent > 100) return;
    s.blendAlpha = static_cast<float>(percent);
    s.blendEnabled = true;
    s.blendMode = mode;
  });
}

void HideParticles(int id) {
  Change(id, [](Settings& s) { s.visible = false; });
}
void ShowParticles(int id) {
  Change(id, [](Settings& s) { s.visible = true; });
}

void PositionParticles(int id, float x, float y, float z) {
  Change(id, [&](Settings& s) {
    s.placement.position = {x, y, z};
    // Rebuilds at once so the world matrix ApplySystemStates reads includes the change.
    s.placement.Rebuild();
  });
}
void RotateParticles(int id, float x, float y, float z) {
  Change(id, [&](Settings& s) {
    s.placement.rotation = {x, y, z};
    s.placement.Rebuild();
  }, true);
}

float GetParticlesPositionX(int id) {
  return Read(id, [](Settings& s) { return s.placement.position.x; });
}
float GetParticlesPositionY(int id) {
  return Read(id, [](Settings& s) { return s.placement.position.y; });
}
float GetParticlesPositionZ(int id) {
  return Read(id, [](Settings& s) { return s.placement.position.z; });
}

}  // namespace vanta
