// Fountains: sprites launched from the emission point with a random upward velocity, moving on
// closed-form ballistic paths from their launch time, fading at a steady rate; with the floor
// on, a sprite falling through local y = 0 bursts into four sparks that fade nine times faster.
// Each sprite is drawn with 2 ... 8 copies trailing behind it along its velocity (more the
// faster it moves), all of a system's sprites in one point-sprite draw.
#include <cmath>
#include <vector>

#include "engine/particles/system.h"

namespace vanta::particles {

namespace {

constexpr float Pi = 3.14159265f;
constexpr std::int32_t LiveLimit = 2048;

struct Particle {
  bool spark = false;
  float position[3], velocity[3], startPosition[3], startVelocity[3];
  float startTime = 0;
  Colour4 colour, fadeColour;
  float fade = 1;
};

Colour4 Faded(const Particle& p) {
  return {p.fadeColour.r + (p.colour.r - p.fadeColour.r) * p.fade,
          p.fadeColour.g + (p.colour.g - p.fadeColour.g) * p.fade,
          p.fadeColour.b + (p.colour.b - p.fadeColour.b) * p.fade,
          p.fadeColour.a + (p.colour.a - p.fadeColour.a) * p.fade};
}

// Trail copies by squared speed.
int TrailCopies(float speedSquared) {
  constexpr float Limits[6] = {1, 4, 9, 12.25f, 16, 20.25f};
  for (int n = 0; n < 6; ++n)
    if (speedSquared < Limits[n]) return n + 2;
  return 8;
}

class Fountain final : public ParticleSystem {
 public:
  explicit Fountain(float pointSize) {
    settings.pointSize = pointSize;
    settings.placement.scale = {pointSize, pointSize, pointSize};
    settings.placement.Rebuild();
  }

  bool IsSnow() const override { return false; }

  void Advance() override {
    Simulate();
    BuildVertices();
  }

  void Draw(gpu::Device& device, CoreData* core) override {
    device.SetTexture(0, settings.texture);
    DrawSprites(device, core, vertices_, settings.pointSize / 10, 0, settings.pointSize);
  }

 private:
  void Simulate() {
    Settings& s = settings;
    s.clock = static_cast<float>(s.clock + 0.00003f) + s.timeStep;
    for (std::size_t i = 0; i < particles_.size();) {
      if (Move(particles_[i])) {
        ++i;
        continue;
      }
      if (!particles_[i].spark) --live_;
      particles_[i] = particles_.back();
      particles_.pop_back();
    }
    const std::int32_t target = live_ + s.emissionCount;
    while (live_ < LiveLimit && live_ < target) Launch();
  }

  // Moves a particle on; false when it died (sparks it burst into are appended and visited later
  // in the same pass).
  bool Move(Particle& p) {
    Settings& s = settings;
    const float t = s.clock - p.startTime;
    const float g = p.spark ? -s.gravity : -2 * s.gravity;
    p.fade -= s.timeStep * (p.spark ? 2.25f : 0.25f);
    for (int a = 0; a < 3; ++a) p.position[a] = p.startVelocity[a] * t + p.startPosition[a];
    p.position[1] += 0.5f * g * t * t;
    p.velocity[1] = p.startVelocity[1] + g * t;
    if (s.jitter != 0)
      for (float& axis : p.position)
        axis += static_cast<float>(2 * (State().random.Next() % 2) - 1) * s.jitter;
    if (p.fade < 0) p.fade = 0;
    const bool belowFloor = s.floorEnabled && p.position[1] < 0;
    if (!belowFloor && p.fade > 0) return true;
    if (belowFloor && !p.spark) Burst(Particle(p));
    return false;
  }

  void Burst(const Particle& dying) {
    shared::Rand15& random = State().random;
    for (int n = 0; n < 4; ++n) {
      Particle spark;
      spark.spark = true;
      spark.startPosition[0] = dying.position[0];
      spark.startPosition[1] = 0;
      spark.startPosition[2] = dying.position[2];
      const float r1 = random.Unit() * Pi * 2, r2 = random.Unit() * Pi * 0.25f;
      spark.startVelocity[0] = std::cos(r1) * std::sin(r2) + dying.velocity[0] * 0.25f;
      spark.startVelocity[2] = std::sin(r1) * std::sin(r2) + dying.velocity[2] * 0.25f;
      spark.startVelocity[1] = std::cos(r2) * (random.Unit() * 1.5f);
      Start(spark);
      spark.colour = Faded(dying);
      particles_.push_back(spark);
    }
  }

  void Launch() {
    shared::Rand15& random = State().random;
    Particle p;
    for (int a = 0; a < 3; ++a) p.startPosition[a] = settings.emitOrigin[a];
    const float r1 = random.Unit() * Pi * 2, r2 = random.Unit() * Pi * 0.25f;
    p.startVelocity[0] = std::cos(r1) * std::sin(r2) * 2.5f;
    p.startVelocity[2] = std::sin(r1) * std::sin(r2) * 2.5f;
    p.startVelocity[1] = std::cos(r2) * random.Unit() * settings.emitVelocity;
    Start(p);
    p.colour = settings.colour;
    particles_.push_back(p);
    ++live_;
  }

  // Position and velocity at the start, the system's colour to fade to, the launch time.
  void Start(Particle& p) const {
    for (int a = 0; a < 3; ++a) {
      p.position[a] = p.startPosition[a];
      p.velocity[a] = p.startVelocity[a];
    }
    p.fadeColour = settings.colour;
    p.fade = static_cast<float>(settings.lifePercent) / 100;
    p.startTime = settings.clock;
  }

  void BuildVertices() {
    vertices_.clear();
    for (const Particle& p : particles_) {
      const float* v = p.velocity;
      const int copies = TrailCopies(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      const float step = -0.04f / static_cast<float>(copies);
      const std::uint32_t colour = PackColour(Faded(p));
      for (int c = 0; c < copies; ++c)
        vertices_.push_back({p.position[0] + v[0] * step * c, p.position[1] + v[1] * step * c,
                             p.position[2] + v[2] * step * c, colour});
    }
  }

  std::vector<Particle> particles_;  // kept allocated: dead slots are reused
  std::vector<SpriteVertex> vertices_;
  std::int32_t live_ = 0;  // launched sprites alive (sparks not counted)
};

}  // namespace

std::unique_ptr<ParticleSystem> MakeFountain(float pointSize) {
  return std::make_unique<Fountain>(pointSize);
}

}  // namespace vanta::particles
