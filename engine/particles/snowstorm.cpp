// Snow: flakes spawned at random over a box (at its top, or its bottom when rising) with a
// steady velocity spread around 3 units a second down (or up), kept in one flat array where a
// dead flake takes the place of the last live one. All flakes are drawn as one point-sprite draw
// in the texture's colours, at least a pixel wide so distant flakes stay visible.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/particles/system.h"

namespace vanta::particles {

namespace {

constexpr float FlakeSize = 0.08f;
constexpr float FrameStep = 0.005f;
constexpr float WarmUpStep = 0.1f;
constexpr int MostWarmUpSteps = 3000;

struct Flake {
  float position[3], velocity[3];
};

class Snowstorm final : public ParticleSystem {
 public:
  Snowstorm(std::vector<Flake> flakes, float halfWidth, float halfHeight, float halfDepth,
            bool rising)
      : flakes_(std::move(flakes)),
        halfWidth_(halfWidth),
        halfHeight_(halfHeight),
        halfDepth_(halfDepth),
        rising_(rising) {
    settings.emissionCount = 4000;
    settings.blendAlpha = 0;
    vertices_.reserve(flakes_.size());
  }

  bool IsSnow() const override { return true; }

  // Fills the box as if it had been snowing for a while: steps of 0.1 s, one a flake up to the
  // time the slowest flake needs to cross the box (after which more steps change nothing but
  // which random flakes are where).
  void WarmUp() {
    const float slowest = 1.5f;  // units a second
    const float crossing = rising_ ? 2 * halfHeight_ : halfHeight_ + 5;
    const double steps = std::ceil(crossing / slowest / WarmUpStep) + 1;
    const int count = static_cast<int>(std::min<double>(
        {static_cast<double>(flakes_.size()), steps, static_cast<double>(MostWarmUpSteps)}));
    for (int n = 0; n < count; ++n) Step(WarmUpStep, settings.emissionCount);
  }

  void Advance() override {
    Step(FrameStep, settings.emissionCount);
    vertices_.clear();
    for (std::size_t i = 0; i < live_; ++i)
      vertices_.push_back(
          {flakes_[i].position[0], flakes_[i].position[1], flakes_[i].position[2], 0xFFFFFFFFu});
  }

  void Draw(gpu::Device& device, CoreData* core) override {
    device.SetRenderState(gpu::rs::SrcBlend, gpu::blend::SrcAlpha);
    device.SetRenderState(gpu::rs::DestBlend, gpu::blend::InvSrcAlpha);
    device.SetRenderState(gpu::rs::AlphaBlendEnable, 1);
    device.SetTexture(0, settings.texture);
    device.SetSamplerState(0, gpu::ss::MipFilter, gpu::tfilter::None);
    device.SetTextureStageState(0, gpu::tss::ColorOp, gpu::top::Modulate);
    device.SetTextureStageState(0, gpu::tss::AlphaOp, gpu::top::Modulate);
    device.SetTextureStageState(0, gpu::tss::AlphaArg1, gpu::ta::Texture);
    device.SetTextureStageState(0, gpu::tss::AlphaArg2, gpu::ta::Diffuse);
    DrawSprites(device, core, vertices_, FlakeSize, 1, 64);
  }

 private:
  void Step(float dt, std::int32_t rate) {
    for (std::size_t i = 0; i < live_;) {
      Flake& f = flakes_[i];
      for (int a = 0; a < 3; ++a) f.position[a] += f.velocity[a] * dt;
      const bool dead = rising_ ? f.position[1] >= halfHeight_ : f.position[1] <= -5;
      if (!dead) {
        ++i;
        continue;
      }
      flakes_[i] = flakes_[--live_];
    }
    accumulator_ += dt;
    const auto n = static_cast<std::int64_t>(accumulator_ * static_cast<float>(rate));
    accumulator_ = rate > 0 ? accumulator_ - static_cast<float>(n) / static_cast<float>(rate) : 0;
    for (std::int64_t k = 0; k < n && live_ < flakes_.size(); ++k) Spawn(flakes_[live_++]);
  }

  void Spawn(Flake& f) {
    shared::Rand15& random = State().random;
    auto spread = [&random] {
      const int a = random.Next();
      return static_cast<float>(a - random.Next()) / 32767.0f;
    };
    f.position[1] = rising_ ? -halfHeight_ : halfHeight_;
    f.position[0] = spread() * halfWidth_;
    f.position[2] = spread() * halfDepth_;
    f.velocity[0] = spread() * 1.2f;
    f.velocity[1] = spread() * 1.5f - 3;
    f.velocity[2] = spread() * 1.2f;
    if (rising_) f.velocity[1] = -f.velocity[1];
  }

  std::vector<Flake> flakes_;  // live ones first
  std::vector<SpriteVertex> vertices_;
  std::size_t live_ = 0;
  float accumulator_ = 0;
  float halfWidth_, halfHeight_, halfDepth_;
  bool rising_;
};

}  // namespace

std::unique_ptr<ParticleSystem> MakeSnowstorm(int count, float width, float height, float depth,
                                              bool rising) {
  std::vector<Flake> flakes;
  try {
    flakes.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  auto storm = std::make_unique<Snowstorm>(std::move(flakes), width / 2, height / 2, depth / 2,
                                           rising);
  storm->WarmUp();
  return storm;
}

}  // namespace vanta::particles
