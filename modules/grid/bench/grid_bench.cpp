// Timings of the grid core on boxes cut into six tetrahedra per cube:
// creation from arrays, the node-to-cell transpose and the node coupling
// adMultiply(adTranspose(A), A), the faces, edges and boundary normals, in
// wall time per cell (counter "per_cell").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "grid/adjacency.h"
#include "grid/bisection_2d.h"
#include "grid/bisection_3d.h"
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

// Here and below, one untimed call before the timed ones: the heap then holds blocks of the
// result's size at every size, so that a size timed once (10^6 cells) is not
// charged the first touch of fresh pages that the repeated smaller sizes
// pay only once.
void BM_adTranspose(benchmark::State& s) {
  Box b = box(side(s.range(0)));
  Ptr<Adjacency> a = adCreateFA2(b.cells, b.coord->nrow());
  adTranspose(a);
  for (auto _ : s) benchmark::DoNotOptimize(adTranspose(a).get());
  per_cell(s, b);
}

void BM_NodeCoupling(benchmark::State& s) {
  Box b = box(side(s.range(0)));
  Ptr<Adjacency> a = adCreateFA2(b.cells, b.coord->nrow());
  adMultiply(adTranspose(a), a);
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
  gPrepareEdges(g);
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

// ---- refinement: cells made per second, against building the refined grid
// from its arrays with gCreate and gPrepareEdges (what any refinement must
// at least do).

// The unit square at spacing 1/k, two labelled triangles per small square,
// its sides as boundary faces.
Ptr<Grid> square_grid(int k) {
  int const n1 = k + 1;
  auto id = [n1](int i, int j) { return j * n1 + i + 1; };
  Ptr<DArray2> x(new DArray2(n1 * n1, 2));
  for (int j = 0; j <= k; ++j)
    for (int i = 0; i <= k; ++i) (*x)(id(i, j), 1) = i, (*x)(id(i, j), 2) = j;
  Ptr<IArray2> cells = ia2Create(2 * k * k, 3);
  Ptr<IArray1> regions = ia1Create(2 * k * k);
  int c = 0;
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < k; ++i) {
      int const t[2][3] = {{id(i + 1, j), id(i + 1, j + 1), id(i, j)}, {id(i, j + 1), id(i, j), id(i + 1, j + 1)}};
      for (auto const& r : t) {
        ++c;
        for (int v = 0; v < 3; ++v) (*cells)(c, v + 1) = r[v];
        (*regions)(c) = 1;
      }
    }
  Ptr<IArray2> faces = ia2Create(4 * k, 2);
  Ptr<IArray1> bregions = ia1Create(4 * k);
  int f = 0;
  for (int a = 0; a < k; ++a) {
    int const e[4][2] = {{id(a, 0), id(a + 1, 0)}, {id(k, a), id(k, a + 1)}, {id(a + 1, k), id(a, k)}, {id(0, a + 1), id(0, a)}};
    for (auto const& r : e) {
      ++f;
      (*faces)(f, 1) = r[0], (*faces)(f, 2) = r[1];
      (*bregions)(f) = 1;
    }
  }
  gInitialize();
  return gCreate(x, cells, regions, faces, bregions);
}

void made_per_second(benchmark::State& s, int cells) {
  s.counters["made_per_s"] = benchmark::Counter((double)cells, benchmark::Counter::kIsIterationInvariantRate);
  s.counters["cells"] = cells;
}

Ptr<IArray1> counters(int n, int levels) {
  Ptr<IArray1> b = ia1Create(n);
  for (int i = 1; i <= n; ++i) (*b)(i) = levels;
  return b;
}

// Three uniform levels of the counter form from about 10^5 triangles.
void BM_Bisection2DThreeLevels(benchmark::State& s) {
  Ptr<Grid> g = square_grid((int)s.range(0));
  int made = 0;
  for (auto _ : s) {
    gDisposeEdges(g);
    Ptr<IArray1> b = counters(gCellNodes(g)->nrow(), 3);
    Ptr<Grid> r = gBisection2D(g, b);
    made = gCellNodes(r)->nrow();
    benchmark::DoNotOptimize(r.get());
  }
  made_per_second(s, made);
}

void rebuild_reference(benchmark::State& s, Ptr<Grid> const& r) {
  Ptr<IArray1> cr = gCellRegions(r), br = gBFaceRegions(r);
  for (auto _ : s) {
    Ptr<Grid> g = gCreate(r->coord, gCellNodes(r), cr, gBFaceNodes(r), br);
    gPrepareEdges(g);
    benchmark::DoNotOptimize(g.get());
  }
  made_per_second(s, gCellNodes(r)->nrow());
}

void BM_Bisection2DReference(benchmark::State& s) {
  Ptr<IArray1> b = counters(2 * (int)(s.range(0) * s.range(0)), 3);
  Ptr<Grid> r = gBisection2D(square_grid((int)s.range(0)), b);
  rebuild_reference(s, r);
}

// One uniform pass over about 10^5 tetrahedra (its banner lines go to
// standard output).
Ptr<IArray1> all_cells(int n) {
  Ptr<IArray1> l = ia1Create(n);
  for (int i = 1; i <= n; ++i) (*l)(i) = i;
  return l;
}

void BM_Bisection3DUniform(benchmark::State& s) {
  Box b = closed_box(side(s.range(0)));
  Ptr<Grid> g = grid_of(b);
  int made = 0;
  for (auto _ : s) {
    Ptr<Grid> r = g;
    gBisection3D(r, all_cells(b.cells->nrow()), 0);
    made = gCellNodes(r)->nrow();
  }
  made_per_second(s, made);
}

void BM_Bisection3DReference(benchmark::State& s) {
  Box b = closed_box(side(s.range(0)));
  Ptr<Grid> r = grid_of(b);
  gBisection3D(r, all_cells(b.cells->nrow()), 0);
  rebuild_reference(s, r);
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
// 2 x 224^2 = 100352 triangles; 6 x 26^3 = 105456 tetrahedra.
BENCHMARK(BM_Bisection2DThreeLevels)->Arg(224)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bisection2DReference)->Arg(224)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bisection3DUniform)->Arg(105456)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bisection3DReference)->Arg(105456)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_sxDump)->Arg(105456)->Arg(998250)->Unit(benchmark::kMillisecond)->UseRealTime();
// The Voronoi factors of every tetrahedron, direct formulas (0) against the
// circumcentre routines (1), on cell blocks gathered once; (2) the
// circumcentre routines on the same box pressed to a height of 1e-9, whose
// flat cells they evaluate exactly.
void BM_vFVM3Tetrahedron(benchmark::State& s) {
  Box b = box(side(105456));
  vCellInit();
  int const n = b.cells->nrow();
  std::vector<double> coord((size_t)n * 12), m((size_t)n), sh((size_t)n * 4), e((size_t)n * 6);
  for (int k = 1; k <= n; ++k)
    for (int v = 1; v <= 4; ++v)
      for (int j = 1; j <= 3; ++j)
        coord[(size_t)((k - 1) * 12 + (v - 1) * 3 + j - 1)] =
            (*b.coord)((*b.cells)(k, v), j) * (j == 3 && s.range(0) == 2 ? 1e-9 : 1);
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
  vsCreate(grid_of(b), (VoronoiAssemblyType)s.range(1));
  for (auto _ : s) {
    Ptr<Grid> g = grid_of(b);
    benchmark::DoNotOptimize(vsCreate(g, (VoronoiAssemblyType)s.range(1)).get());
  }
  per_cell(s, b);
}

BENCHMARK(BM_vFVM3Tetrahedron)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VoronoiSnippets)->Args({105456, 0})->Args({105456, 1})->Args({998250, 0})->Args({998250, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
