// Key evaluation.
#include "engine/object3d/animation_keys.h"

#include <algorithm>

namespace vanta::object3d {

namespace {

// The index of the last key whose time is at most t (0 when every key is later).
template <typename Key>
std::size_t KeyAt(const std::vector<Key>& keys, float t) {
  const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                      [](float time, const Key& k) { return time < float(k.time); });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin() - 1);
}

Vector3 FollowDelta(const std::vector<PositionKey>& keys, float t) {
  const std::size_t i = KeyAt(keys, t);
  const PositionKey& k = keys[i];
  if (i + 1 >= keys.size() || t < float(k.time)) return k.value;
  return k.value + k.delta * (t - float(k.time));
}

maths::Quaternion Rotation(const std::vector<RotationKey>& keys, float t) {
  const std::size_t i = KeyAt(keys, t);
  const RotationKey& k = keys[i];
  const maths::Quaternion q{k.x, k.y, k.z, k.w};
  if (i + 1 >= keys.size() || t < float(k.time)) return q;
  const RotationKey& n = keys[i + 1];
  const float span = float(n.time) - float(k.time);
  return span > 0 ? maths::Slerp(q, {n.x, n.y, n.z, n.w}, (t - float(k.time)) / span) : q;
}

Matrix MatrixKeyAt(const std::vector<MatrixKey>& keys, float t) {
  const std::size_t i = KeyAt(keys, t);
  const MatrixKey& k = keys[i];
  if (i + 1 >= keys.size() || t < float(k.time)) return k.value;
  Matrix m = k.value;
  const float steps = t - float(k.time);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] += k.delta.m[r][c] * steps;
  return m;
}

bool HasKeys(const Animation& track) {
  return !track.positionKeys.empty() || !track.rotationKeys.empty() ||
         !track.scaleKeys.empty() || !track.matrixKeys.empty();
}

Matrix Blend(const Matrix& a, const Matrix& b, float f) {
  Matrix m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = a.m[r][c] + (b.m[r][c] - a.m[r][c]) * f;
  return m;
}

}  // namespace

Matrix EvaluateTrack(const Animation& track, float t) {
  Matrix m = maths::Identity();
  if (!track.matrixKeys.empty()) m = MatrixKeyAt(track.matrixKeys, t);
  if (!track.scaleKeys.empty()) {
    const Vector3 s = FollowDelta(track.scaleKeys, t);
    m = maths::Multiply(m, maths::Scaling(s.x, s.y, s.z));
  }
  if (!track.rotationKeys.empty())
    m = maths::Multiply(m, maths::RotationQuaternion(Rotation(track.rotationKeys, t)));
  if (!track.positionKeys.empty()) {
    const Vector3 p = FollowDelta(track.positionKeys, t);
    m = maths::Multiply(m, maths::Translation(p.x, p.y, p.z));
  }
  return m;
}

void PoseFrames(Object3D& object) {
  if (!object.animationSet) return;
  for (const Animation& track : object.animationSet->tracks) {
    if (!track.frame || !track.keyed || !HasKeys(track)) continue;
    Matrix pose = EvaluateTrack(track, object.interpolating ? object.interpolateFrom : object.frame);
    if (object.interpolating)
      pose = Blend(pose, EvaluateTrack(track, object.interpolateTo), object.interpolateProgress);
    track.frame->posed = true;
    track.frame->poseMatrix = pose;
  }
}

}  // namespace vanta::object3d
