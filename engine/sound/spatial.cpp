// 3D sound positions, distances and the listener. Positions are given in hundredths of the
// listener's units; listener angles in degrees, applied as rotations about x, then y, then z.
#include <cmath>
#include <string>

#include "engine/sound/module.h"
#include "vanta/sound.h"

namespace vanta {

namespace {

// Converts 3D sound and listener positions from the caller's values to listener units by
// multiplying by 0.01, and back by dividing, so 250 becomes 2.5. Sound positions are stored on
// every call but only sent to the voice once they are more than SmallestMove from the last
// position sent. The listener's position and orientation go straight to the device. Listener
// angles are kept in degrees and turned into front and top vectors by Rotate.
constexpr float UnitsPerValue = 0.01f;
constexpr float RadiansPerDegree = 0.017453292f;
// Moves smaller than this (in listener units) are kept but not handed to the device.
constexpr float SmallestMove = 0.09f;

float Distance(const dsound::Vector3& a, const dsound::Vector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

// `v` as a row vector times Rz(z) . Ry(y) . Rx(x), angles in radians.
dsound::Vector3 Rotate(dsound::Vector3 v, float x, float y, float z) {
  // Applies z first, then y, then x; for example y = 90 degrees turns (0, 0, 1) into (1, 0, 0).
  const float cz = std::cos(z), sz = std::sin(z);
  v = {v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
  const float cy = std::cos(y), sy = std::sin(y);
  v = {v.x * cy + v.z * sy, v.y, -v.x * sy + v.z * cy};
  const float cx = std::cos(x), sx = std::sin(x);
  return {v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
}

const sound::SoundRecord* FindOrShow(int id, const char* command) {
  const sound::SoundRecord* s =
      sound::InRange(id) ? sound::State().sounds.Find(id) : nullptr;
  if (!s) ShowRuntimeError((std::string(command) + " - sound does not exist").c_str());
  return s;
}

float StoredComponent(int id, const char* command, int axis) {
  if (!sound::State().initialised) return 0;
  const sound::SoundRecord* s = FindOrShow(id, command);
  if (!s) return 0;
  // Returns the stored value in listener units, unlike Component3D, which divides back: a sound
  // placed at 250 reads 2.5 here and 250 there.
  const float v[3] = {s->position.x, s->position.y, s->position.z};
  return v[axis];
}

float Component3D(int id, int axis) {
  if (!sound::State().initialised) return 0;
  const sound::SoundRecord* s = sound::FindForCommand(id);
  if (!s) return 0;
  const float v[3] = {s->position.x, s->position.y, s->position.z};
  return v[axis] / UnitsPerValue;
}

}  // namespace

void PositionSound(int id, float x, float y, float z) {
  if (!sound::State().initialised) return;
  sound::SoundRecord* s = sound::FindForCommand(id);
  if (!s || !s->is3D) return;
  s->position = {x * UnitsPerValue, y * UnitsPerValue, z * UnitsPerValue};
  // Compared against the last position sent, not the last one stored, so small steps add up: two
  // moves of 5 (0.05 each) are sent on the second.
  if (Distance(s->position, s->appliedPosition) > SmallestMove) {
    s->voice->SetPosition(s->position);
    s->appliedPosition = s->position;
  }
}

void PositionListener(float x, float y, float z) {
  sound::SoundState& state = sound::State();
  if (!state.initialised) return;
  float* p = state.listener.position;
  p[0] = x * UnitsPerValue;
  p[1] = y * UnitsPerValue;
  p[2] = z * UnitsPerValue;
  dsound::SetListenerPosition({p[0], p[1], p[2]});
}

void RotateListener(float x, float y, float z) {
  sound::SoundState& state = sound::State();
  if (!state.initialised) return;
  state.listener.angles[0] = x;
  state.listener.angles[1] = y;
  state.listener.angles[2] = z;
  const float ax = x * RadiansPerDegree, ay = y * RadiansPerDegree, az = z * RadiansPerDegree;
  // Front is +z and top is +y before rotation.
  dsound::SetListenerOrientation(Rotate({0, 0, 1}, ax, ay, az), Rotate({0, 1, 0}, ax, ay, az));
}

void SetSoundDistanceScale(float scale) {
  sound::SoundState& state = sound::State();
  // A scale of 0 or less would silence every 3D sound or be refused by the device.
  if (!state.initialised || !(scale > 0)) return;
  // A NaN scale also fails the test above. The minimum distance is the scale and the maximum is
  // 3000 times it, so 2 gives 2 and 6000; only 3D sounds change.
  for (auto& entry : state.sounds)
    if (entry.record->is3D) entry.record->voice->SetDistances(scale, 3000 * scale);
}

float GetSoundPositionX(int id) { return StoredComponent(id, "GetSoundPositionX", 0); }
float GetSoundPositionY(int id) { return StoredComponent(id, "GetSoundPositionY", 1); }
float GetSoundPositionZ(int id) { return StoredComponent(id, "GetSoundPositionZ", 2); }
float GetSound3DX(int id) { return Component3D(id, 0); }
float GetSound3DY(int id) { return Component3D(id, 1); }
float GetSound3DZ(int id) { return Component3D(id, 2); }

// Dividing undoes PositionListener's scaling.
float GetListenerPositionX() { return sound::State().listener.position[0] / UnitsPerValue; }
float GetListenerPositionY() { return sound::State().listener.position[1] / UnitsPerValue; }
float GetListenerPositionZ() { return sound::State().listener.position[2] / UnitsPerValue; }
// Angles come back in degrees, as they were given.
float GetListenerAngleX() { return sound::State().listener.angles[0]; }
float GetListenerAngleY() { return sound::State().listener.angles[1]; }
float GetListenerAngleZ() { return sound::State().listener.angles[2]; }

}  // namespace vanta
