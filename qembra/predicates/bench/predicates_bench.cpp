// Cost of the adaptive predicates on ordinary input: orient3d and insphere
// against a plain double evaluation of the same determinant (orient3dfast,
// inspherefast), on well-separated random points where the filter decides.
//
//   qembra142_predicates_bench [--benchmark_repetitions=N ...]
#include "qembra/predicates/predicates.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace q = QEMBRA_NS;

namespace {

constexpr size_t kSets = 1024;  // a power of two; the sets fit in the cache
constexpr size_t kPointsPerSet = 5;

// Uniform random points in the unit cube: almost never near a degenerate
// configuration, so the filters certify every sign.
const std::vector<double>& points() {
  static const std::vector<double> pts = [] {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> v(kSets * kPointsPerSet * 3);
    for (double& x : v) x = u(rng);
    return v;
  }();
  return pts;
}

// Two ways to run a predicate over the point sets. Independent calls let
// the processor overlap consecutive evaluations (throughput). Dependent calls
// choose the next set by the sign of the last result, as a walk through a
// mesh does, so each call waits for the one before (latency).
template <typename Call>
void run(benchmark::State& state, Call call, bool dependent) {
  q::exactinit();
  const double* p = points().data();
  size_t i = 0;
  for (auto _ : state) {
    const double v = call(p + i * kPointsPerSet * 3);
    benchmark::DoNotOptimize(v);
    i = (i + 1 + (dependent && v > 0.0 ? 1 : 0)) & (kSets - 1);
  }
}

template <double (*F)(const double*, const double*, const double*, const double*)>
void BM_Orient(benchmark::State& state) {
  run(state, [](const double* s) { return F(s, s + 3, s + 6, s + 9); }, state.range(0) != 0);
}

template <double (*F)(const double*, const double*, const double*, const double*,
                      const double*)>
void BM_Sphere(benchmark::State& state) {
  run(state, [](const double* s) { return F(s, s + 3, s + 6, s + 9, s + 12); },
      state.range(0) != 0);
}

BENCHMARK_TEMPLATE(BM_Orient, q::orient3dfast)
    ->Name("orient3d/plain")
    ->ArgName("dependent")
    ->Arg(0)
    ->Arg(1);
BENCHMARK_TEMPLATE(BM_Orient, q::orient3d)
    ->Name("orient3d/adaptive")
    ->ArgName("dependent")
    ->Arg(0)
    ->Arg(1);
BENCHMARK_TEMPLATE(BM_Sphere, q::inspherefast)
    ->Name("insphere/plain")
    ->ArgName("dependent")
    ->Arg(0)
    ->Arg(1);
BENCHMARK_TEMPLATE(BM_Sphere, q::insphere)
    ->Name("insphere/adaptive")
    ->ArgName("dependent")
    ->Arg(0)
    ->Arg(1);

}  // namespace

BENCHMARK_MAIN();
