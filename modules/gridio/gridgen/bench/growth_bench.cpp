// How the cost of refining a grid grows with it: the unit cube meshed to
// about n, 4n and 16n tetrahedra, then refined by gRefine under half of
// each cell's volume and by one gBisection of every cell after
// gBisectionPrepare. Each run is a child pinned to one CPU (best of 3 in
// CPU time); the figures are the time per output cell, the exponent of
// growth from n to 16n (1 is linear) and the memory per output cell above
// a child that only builds the grid. Not a test: it prints the figures.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "childrun.h"
#include "grid/bisection.h"
#include "grid/grid.h"
#include "gridgen/gridgridgen.h"
#include "gridgen/gridrefine.h"
#include "gridgen/qembra/qembragen.h"

namespace {

using childrun::cpu_seconds;
using childrun::Figures;

std::string cube_file;
double volume = 0;  // the volume bound of the grid being measured

Ptr<Grid> cube_grid() {
  std::string const sw = "pqa" + std::to_string(volume) + "Q";
  Ptr<GridGenIO> out = ggQembraF(cube_file.c_str(), sw.c_str());
  if (!out) std::exit(3);
  return gCreateGG(out);
}

int ncells(Ptr<Grid> const& g) { return gCellNodes(g)->nrow(); }

double build_only(long* items) {
  *items = ncells(cube_grid());
  return 0;
}

double refine(long* items) {
  Ptr<Grid> g = cube_grid();
  int const n = ncells(g);
  Ptr<TArray1<double>> bound = da1Create(n);
  for (int i = 1; i <= n; ++i) (*bound)(i) = volume / 2;
  double const t0 = cpu_seconds();
  Ptr<Grid> r = gRefine(g, bound, "raQ");
  double const t1 = cpu_seconds();
  if (!r) std::exit(3);
  *items = ncells(r);
  return t1 - t0;
}

double bisect(long* items) {
  Ptr<Grid> g = cube_grid();
  std::FILE* quiet = std::freopen("/dev/null", "w", stdout);  // the passes print their counts
  (void)quiet;
  double const t0 = cpu_seconds();
  gBisectionPrepare(g);
  int const nn = g->coord->nrow();
  Ptr<DArray1> indicator = da1Create(nn);
  for (int i = 1; i <= nn; ++i) (*indicator)(i) = 1;
  Ptr<Grid> r = gBisection(g, indicator, 1.0, true, false, 0, 0.5, 0, 0, 0, 0, 0);
  double const t1 = cpu_seconds();
  if (!r) std::exit(3);
  *items = ncells(r);
  return t1 - t0;
}

struct Row {
  long cells_in, cells_out;
  double seconds, bytes_per_cell;
};

Row measure(double (*run)(long*), double v, int cpu) {
  volume = v;
  Figures const base = childrun::child(build_only, cpu);
  Figures const f = childrun::best_of_3(run, cpu);
  double const extra = std::max(0L, f.rss_kb - base.rss_kb) * 1024.0;
  return {base.items, f.items, f.seconds, extra / (double)f.items};
}

void report(char const* name, double (*run)(long*), double v, int cpu) {
  Row rows[3];
  for (int k = 0; k < 3; ++k) {
    rows[k] = measure(run, v / std::pow(4.0, k), cpu);
    std::printf("%-10s %8ld cells -> %8ld  %8.3f s  %7.3f us/cell  %6.0f B/cell\n", name, rows[k].cells_in,
                rows[k].cells_out, rows[k].seconds, 1e6 * rows[k].seconds / rows[k].cells_out,
                rows[k].bytes_per_cell);
  }
  double const growth = std::log(rows[2].seconds / rows[0].seconds) /
                        std::log((double)rows[2].cells_out / rows[0].cells_out);
  std::printf("%-10s exponent of growth n -> 16n: %.2f\n", name, growth);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gridgen_growth_bench CUBE.poly [cpu] [volume bound at n]\n");
    return 2;
  }
  cube_file = argv[1];
  int const cpu = argc > 2 ? std::atoi(argv[2]) : 2;
  double const v = argc > 3 ? std::atof(argv[3]) : 2e-4;
  std::printf("unit cube, CPU %d, best of 3, CPU time; memory above the grid's own build\n", cpu);
  report("gRefine", refine, v, cpu);
  report("gBisection", bisect, v, cpu);
  return 0;
}
