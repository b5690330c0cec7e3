// Texture motion as a matrix.
#include "engine/world/texture_motion.h"

#include <cmath>

namespace vanta::world {
namespace {

// The affine map u' = u·a + v·c + e, v' = u·b + v·d + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// `first` then `then`.
Affine Then(const Affine& first, const Affine& then) {
  return {first.a * then.a + first.b * then.c, first.a * then.b + first.b * then.d,
          first.c * then.a + first.d * then.c, first.c * then.b + first.d * then.d,
          first.e * then.a + first.f * then.c + then.e, first.e * then.b + first.f * then.d + then.f};
}

Affine Step(const TcMod& mod, float seconds) {
  switch (mod.kind) {
    case TcModKind::Scroll: {
      const float s = mod.a * seconds, t = mod.b * seconds;
      return {1, 0, 0, 1, s - std::floor(s), t - std::floor(t)};
    }
    case TcModKind::Scale:
      return {mod.a, 0, 0, mod.b, 0, 0};
    case TcModKind::Rotate: {
      const float angle = -mod.a * seconds * 0.017453292f;
      const float cosine = std::cos(angle), sine = std::sin(angle);
      // About the centre: move it to the origin, turn, move back.
      return {cosine, sine, -sine, cosine, 0.5f - 0.5f * cosine + 0.5f * sine, 0.5f - 0.5f * sine - 0.5f * cosine};
    }
  }
  return {};
}

}  // namespace

gpu::Matrix TextureMotion(const std::vector<TcMod>& mods, float seconds) {
  Affine total;
  for (const TcMod& mod : mods) total = Then(total, Step(mod, seconds));
  gpu::Matrix m;
  m.m[0][0] = total.a;
  m.m[0][1] = total.b;
  m.m[1][0] = total.c;
  m.m[1][1] = total.d;
  m.m[2][0] = total.e;
  m.m[2][1] = total.f;
  m.m[2][2] = 0;  // the padded 1 in the third place carries the offsets, not a coordinate
  return m;
}

}  // namespace vanta::world
