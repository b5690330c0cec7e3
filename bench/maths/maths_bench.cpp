// The maths library against GLM on the two loops the 3D modules run most: a million points
// through one matrix (with the divide by w) and a million matrix products. Both libraries get
// the same numbers; GLM's matrices are the transposes of ours (column vectors), so GLM computes
// b * a where we compute a * b.
#include <benchmark/benchmark.h>

#include <cstring>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/shared/maths/maths.h"

namespace {

constexpr std::size_t Count = 1'000'000;

struct Data {
  std::vector<vanta::maths::Vector3> points;
  std::vector<vanta::maths::Matrix> left, right;
  std::vector<glm::vec3> glmPoints;
  std::vector<glm::mat4> glmLeft, glmRight;
  vanta::maths::Matrix transform;
  glm::mat4 glmTransform;

  Data()
      : points(Count),
        left(Count),
        right(Count),
        glmPoints(Count),
        glmLeft(Count),
        glmRight(Count) {
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> number(-10.0f, 10.0f);
    for (std::size_t i = 0; i < Count; ++i) {
      points[i] = {number(engine), number(engine), number(engine)};
      glmPoints[i] = {points[i].x, points[i].y, points[i].z};
      for (auto* m : {&left[i], &right[i]})
        for (auto& row : m->m)
          for (float& x : row) x = number(engine);
      std::memcpy(&glmLeft[i], &left[i], sizeof(glm::mat4));  // same floats, same order
      std::memcpy(&glmRight[i], &right[i], sizeof(glm::mat4));
    }
    transform = vanta::maths::Multiply(
        vanta::maths::Multiply(vanta::maths::RotationYawPitchRoll(0.3f, 0.2f, 0.1f),
                               vanta::maths::Translation(1, 2, 30)),
        vanta::maths::PerspectiveFovLH(1.0f, 1.5f, 1.0f, 100.0f));
    std::memcpy(&glmTransform, &transform, sizeof(glm::mat4));
  }
};

const Data& Inputs() {
  static const Data data;
  return data;
}

// Runs `compute` (out[i] = ...) over every index, once per benchmark iteration.
template <class Out, class Compute>
void EveryItem(benchmark::State& state, Compute compute) {
  std::vector<Out> out(Count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < Count; ++i) out[i] = compute(i);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * Count);
}

void TransformPointsVanta(benchmark::State& state) {
  const Data& d = Inputs();
  EveryItem<vanta::maths::Vector3>(
      state, [&d](std::size_t i) { return vanta::maths::TransformCoord(d.points[i], d.transform); });
}

void TransformPointsGlm(benchmark::State& state) {
  const Data& d = Inputs();
  EveryItem<glm::vec3>(state, [&d](std::size_t i) {
    const glm::vec4 p = d.glmTransform * glm::vec4(d.glmPoints[i], 1.0f);
    return glm::vec3(p) / p.w;
  });
}

void MultiplyMatricesVanta(benchmark::State& state) {
  const Data& d = Inputs();
  EveryItem<vanta::maths::Matrix>(
      state, [&d](std::size_t i) { return vanta::maths::Multiply(d.left[i], d.right[i]); });
}

void MultiplyMatricesGlm(benchmark::State& state) {
  const Data& d = Inputs();
  EveryItem<glm::mat4>(state, [&d](std::size_t i) { return d.glmRight[i] * d.glmLeft[i]; });
}

BENCHMARK(TransformPointsVanta)->Unit(benchmark::kMillisecond);
BENCHMARK(TransformPointsGlm)->Unit(benchmark::kMillisecond);
BENCHMARK(MultiplyMatricesVanta)->Unit(benchmark::kMillisecond);
BENCHMARK(MultiplyMatricesGlm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
