// Timings of the Voronoi boxes of 10^5 random points: the independent
// construction (Delaunay tetrahedra, then every inner node's cell as the
// hull of its circumcentres) against the edgewise and cellwise snippet
// assemblies of the same tetrahedra; wall time per cell.
#include <benchmark/benchmark.h>

#include "grid/elemtype.h"
#include "grid/tests/cgaldelaunay.h"
#include "grid/voronoisnippets.h"

namespace {

int const npoints = 100000;

void per_cell(benchmark::State& s, Ptr<Grid> const& g) {
  int const n = gCellNodes(g)->nrow();
  s.counters["per_cell"] = benchmark::Counter((double)n, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
  s.counters["cells"] = n;
}

void BM_ReferenceVoronoiCells(benchmark::State& s) {
  Ptr<Grid> g;
  for (auto _ : s) g = cgaldelaunay::delaunay(npoints).g;
  per_cell(s, g);
}

// 0 edgewise, 1 cellwise, on a fresh grid each time (the assembly orients it).
void BM_SnippetsOfTheReferenceTetrahedra(benchmark::State& s) {
  etRegisterElemTypeBuildIn();
  cgaldelaunay::Fixture f = cgaldelaunay::delaunay(npoints, false);
  for (auto _ : s) {
    s.PauseTiming();
    Ptr<Grid> g = gCreate(f.g->coord, gCellNodes(f.g), gCellRegions(f.g), gBFaceNodes(f.g), gBFaceRegions(f.g));
    s.ResumeTiming();
    benchmark::DoNotOptimize(vsCreate(g, (VoronoiAssemblyType)s.range(0)).get());
  }
  per_cell(s, f.g);
}

}  // namespace

BENCHMARK(BM_ReferenceVoronoiCells)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SnippetsOfTheReferenceTetrahedra)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
