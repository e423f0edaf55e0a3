// Timings of the grid core on boxes cut into six tetrahedra per cube:
// creation from arrays, the node-to-cell transpose and the node coupling
// adMultiply(adTranspose(A), A), the faces, edges and boundary normals, in
// wall time per cell (counter "per_cell").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "grid/adjacency.h"
#include "grid/elemtype.h"
#include "grid/grid.h"
#include "grid/gridfaces.h"
#include "grid/gridgeom.h"
#include "grid/gspace.h"
#include "grid/sxgrid/sxgrid.h"
#include "grid/vcelltype.h"
#include "grid/voronoisnippets.h"

namespace {

struct Box {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
};

// k x k x k cubes, each cut into six tetrahedra around its main diagonal.
Box box(int k) {
  Box b;
  int const n1 = k + 1;
  auto id = [n1](int i, int j, int l) { return (l * n1 + j) * n1 + i + 1; };
  b.coord = Ptr<DArray2>(new DArray2(n1 * n1 * n1, 3));
  for (int l = 0; l <= k; ++l)
    for (int j = 0; j <= k; ++j)
      for (int i = 0; i <= k; ++i) {
        (*b.coord)(id(i, j, l), 1) = i;
        (*b.coord)(id(i, j, l), 2) = j;
        (*b.coord)(id(i, j, l), 3) = l;
      }
  b.cells = ia2Create(6 * k * k * k, 4);
  b.regions = ia1Create(6 * k * k * k);
  static int const paths[6][2] = {{1, 2}, {1, 4}, {2, 1}, {2, 4}, {4, 1}, {4, 2}};
  int c = 0;
  for (int l = 0; l < k; ++l)
    for (int j = 0; j < k; ++j)
      for (int i = 0; i < k; ++i)
        for (auto const& p : paths) {
          // Corner bits: 1 x, 2 y, 4 z; walk 0 -> a -> a|b -> 7.
          int const corner[4] = {0, p[0], p[0] | p[1], 7};
          ++c;
          for (int v = 0; v < 4; ++v)
            (*b.cells)(c, v + 1) = id(i + (corner[v] & 1), j + ((corner[v] >> 1) & 1), l + ((corner[v] >> 2) & 1));
          (*b.regions)(c) = 1 + (i >= k / 2);
        }
  b.bfaces = ia2Create(0, 3);
  b.bregions = ia1Create(0);
  return b;
}

// The box with its boundary: each side square in the two triangles of the
// tetrahedra on it, (L, L+u, H) and (L, L+w, H) from its lowest corner L to
// its highest H.
Box closed_box(int k) {
  Box b = box(k);
  int const n1 = k + 1;
  int const step[3] = {1, n1, n1 * n1};
  b.bfaces = ia2Create(12 * k * k, 3);
  b.bregions = ia1Create(12 * k * k);
  int f = 0;
  for (int axis = 0; axis < 3; ++axis) {
    int const u = step[(axis + 1) % 3], w = step[(axis + 2) % 3];
    for (int side = 0; side <= 1; ++side)
      for (int a = 0; a < k; ++a)
        for (int c = 0; c < k; ++c) {
          int const lo = 1 + side * k * step[axis] + a * u + c * w, hi = lo + u + w;
          for (int t : {u, w}) {
            ++f;
            (*b.bfaces)(f, 1) = lo;
            (*b.bfaces)(f, 2) = lo + t;
            (*b.bfaces)(f, 3) = hi;
            (*b.bregions)(f) = 1 + axis;
          }
        }
  }
  return b;
}

int side(int64_t cells) { return (int)std::lround(std::cbrt((double)cells / 6.0)); }

void per_cell(benchmark::State& s, Box const& b) {
  // Seconds per cell, shown with its prefix ("2.5n" is 2.5 ns per cell).
  s.counters["per_cell"] = benchmark::Counter((double)b.cells->nrow(), benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
  s.counters["cells"] = b.cells->nrow();
}

void BM_gCreate(benchmark::State& s) {
  Box b = box(side(s.range(0)));
  gInitialize();
  for (auto _ : s) benchmark::DoNotOptimize(gCreate(b.coord, b.cells, b.regions, b.bfaces, b.bregions).get());
  per_cell(s, b);
}

void BM_adTranspose(benchmark::State& s) {
  Box b = box(side(s.range(0)));
  Ptr<Adjacency> a = adCreateFA2(b.cells, b.coord->nrow());
  for (auto _ : s) benchmark::DoNotOptimize(adTranspose(a).get());
  per_cell(s, b);
}

void BM_NodeCoupling(benchmark::State& s) {
  Box b = box(side(s.range(0)));
  Ptr<Adjacency> a = adCreateFA2(b.cells, b.coord->nrow());
  for (auto _ : s) benchmark::DoNotOptimize(adMultiply(adTranspose(a), a).get());
  per_cell(s, b);
}

Ptr<Grid> grid_of(Box const& b) {
  gInitialize();
  return gCreate(b.coord, b.cells, b.regions, b.bfaces, b.bregions);
}

void BM_gPrepareEdges(benchmark::State& s) {
  Box b = box(side(s.range(0)));
  Ptr<Grid> g = grid_of(b);
  for (auto _ : s) {
    gDisposeEdges(g);
    gPrepareEdges(g);
  }
  per_cell(s, b);
}

void BM_gPrepareFaces(benchmark::State& s) {
  Box b = closed_box(side(s.range(0)));
  Ptr<Grid> g = grid_of(b);
  for (auto _ : s) gPrepareFaces(g);
  per_cell(s, b);
}

void BM_gPrepareBFNormals(benchmark::State& s) {
  Box b = closed_box(side(s.range(0)));
  Ptr<Grid> g = grid_of(b);
  for (auto _ : s) gPrepareBFNormals(g);
  per_cell(s, b);
}

// The whole SimplexGrid text of the box, written to /dev/null so the figure
// is the formatting and the record loops, not the disk.
void BM_sxDump(benchmark::State& s) {
  Box b = closed_box(side(s.range(0)));
  Ptr<Grid> g = grid_of(b);
  sx_initialize();
  sxGridStruct* sx = sxCreate2(g);
  FILE* sink = std::fopen("/dev/null", "w");
  for (auto _ : s) sxDump(sx, sink);
  std::fclose(sink);
  sxDestroy(sx);
  per_cell(s, b);
}

// Point location of 10^4 pseudo-random points in the box of about 10^4 cells,
// evaluating each cell's Jacobian (0) or reading the stored rows (1).
void BM_FindPointsInCells(benchmark::State& s) {
  Box b = box(12);
  Ptr<Grid> g = gCreate(b.coord, b.cells, b.regions, b.bfaces, b.bregions);
  etRegisterElemTypeBuildIn();
  Ptr<gSpace> space = gsCreate(g, etFindLagrangeSimplex(3, 1));
  if (s.range(0)) space->PrepareJacDet(gCell, Ptr<IArray1>());
  int const np = 10000;
  Ptr<DArray2> pts(new DArray2(np, 3));
  uint32_t r = 12345;
  for (int p = 1; p <= np; ++p)
    for (int j = 1; j <= 3; ++j) {
      r = r * 1103515245u + 12345u;
      (*pts)(p, j) = 12.0 * (double)(r >> 8) / (double)(1u << 24);
    }
  Ptr<IArray1> cells = ia1Create(np);
  for (auto _ : s) gsFindPointsInCells(cells, space, g->coord, pts, 0, 1e-12);
  per_cell(s, b);
}

}  // namespace

BENCHMARK(BM_FindPointsInCells)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// About 10^5 and 10^6 cells (6 k^3 with k = 26 and 55).
BENCHMARK(BM_gCreate)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_adTranspose)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NodeCoupling)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_gPrepareEdges)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_gPrepareFaces)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_gPrepareBFNormals)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_sxDump)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
// The Voronoi factors of every tetrahedron, direct formulas (0) against the
// circumcentre routines (1), on cell blocks gathered once.
void BM_vFVM3Tetrahedron(benchmark::State& s) {
  Box b = box(side(105456));
  vCellInit();
  int const n = b.cells->nrow();
  std::vector<double> coord((size_t)n * 12), m((size_t)n), sh((size_t)n * 4), e((size_t)n * 6);
  for (int k = 1; k <= n; ++k)
    for (int v = 1; v <= 4; ++v)
      for (int j = 1; j <= 3; ++j) coord[(size_t)((k - 1) * 12 + (v - 1) * 3 + j - 1)] = (*b.coord)((*b.cells)(k, v), j);
  int nodes[4] = {1, 2, 3, 4};
  vcellFVMFunction const f = s.range(0) ? vFVM3TetrahedronKG : vFVM3Tetrahedron;
  for (auto _ : s) {
    f(n, coord.data(), nodes, m.data(), sh.data(), e.data());
    benchmark::DoNotOptimize(m.data());
  }
  per_cell(s, b);
}

// Both Voronoi snippet assemblies (0 edgewise, 1 cellwise) on a closed box.
void BM_VoronoiSnippets(benchmark::State& s) {
  Box b = closed_box(side(s.range(0)));
  etRegisterElemTypeBuildIn();
  for (auto _ : s) {
    Ptr<Grid> g = grid_of(b);
    benchmark::DoNotOptimize(vsCreate(g, (VoronoiAssemblyType)s.range(1)).get());
  }
  per_cell(s, b);
}

BENCHMARK(BM_vFVM3Tetrahedron)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VoronoiSnippets)->Args({105456, 0})->Args({105456, 1})->Args({998250, 0})->Args({998250, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
