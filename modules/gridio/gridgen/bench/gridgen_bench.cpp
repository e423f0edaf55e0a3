// Timing of the drivers: 200,000 random points meshed by ggQembra and by
// qembra_142::tetrahedralize on its own exchange structure; the unit square
// meshed to about a million triangles (or the count given) by ggTriangle
// with an area bound and by CGAL's planar mesher with an edge-length bound
// giving as many triangles, both with a 20.7 degree angle bound. Each run is a child process pinned to one
// CPU (best of 3); the child reports the CPU time of its meshing call (wall
// time on a shared machine measures the neighbours), the parent reads the
// child's peak resident size. Not a test: prints the figures and the ratios.
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <random>

#include "childrun.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/triwrap.h"
#include "qembra142/qembramesh.h"
#include "triangle/bench/cgal_square.h"

namespace {

using childrun::cpu_seconds;
using childrun::Figures;

const int npoints = 200000;
const char* const switches = "Q";

void fill(double* xyz) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < 3 * npoints; ++i) xyz[i] = u(rng);
}

double run_driver() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(npoints, 3);
  fill(gg->points->getVal() + 1);
  double t0 = cpu_seconds();
  Ptr<GridGenIO> out = ggQembra(gg, switches);
  double t1 = cpu_seconds();
  if (!out) std::exit(3);
  return t1 - t0;
}

double run_direct() {
  qembra_142::qembraio in, out;
  in.initialize();
  out.initialize();
  in.firstnumber = 1;
  in.numberofpoints = npoints;
  in.pointlist = new double[3 * npoints];
  fill(in.pointlist);
  double t0 = cpu_seconds();
  qembra_142::tetrahedralize(switches, &in, &out);
  double t1 = cpu_seconds();
  if (out.numberoftetrahedra <= 0) std::exit(3);
  in.deinitialize();
  out.deinitialize();
  return t1 - t0;
}

// The planar rows: the area bound of ggTriangle and the edge length of the
// peer, set by main before the children fork; the triangle count of a run.
double planar_area = 0, planar_size = 0;
long planar_triangles = 0;

double run_triangle_driver() {
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(4, 2);
  gg->facets = ia2Create(4, 2);
  double const corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    (*gg->points)(i + 1, 1) = corner[i][0];
    (*gg->points)(i + 1, 2) = corner[i][1];
    (*gg->facets)(i + 1, 1) = i + 1;
    (*gg->facets)(i + 1, 2) = (i + 1) % 4 + 1;
  }
  char sw[64];
  std::snprintf(sw, sizeof sw, "pqa%.17gQ", planar_area);
  double t0 = cpu_seconds();
  Ptr<GridGenIO> out = ggTriangle(gg, sw);
  double t1 = cpu_seconds();
  if (!out || !out->cells) std::exit(3);
  planar_triangles = out->cells->nrow();
  return t1 - t0;
}

double run_peer() {
  double t0 = cpu_seconds();
  cgal_square_mesh(planar_size, &planar_triangles);
  return cpu_seconds() - t0;
}

// The runs as the child calls them: the planar ones report their triangles.
template <double (*Run)()>
double counted(long* items) {
  double const t = Run();
  *items = planar_triangles;
  return t;
}

Figures child(double (*run)(long*), int cpu) { return childrun::child(run, cpu); }
Figures best_of_3(double (*run)(long*), int cpu) { return childrun::best_of_3(run, cpu); }

void planar(int cpu, double target) {
  // The area bound calibrated on a run a hundred times smaller, the peer's
  // edge length on one a hundred times smaller than the driver's result.
  planar_area = 200.0 / target;
  planar_area *= child(counted<run_triangle_driver>, cpu).items / target;
  Figures driver = best_of_3(counted<run_triangle_driver>, cpu);
  planar_size = 10 * std::sqrt(4 * planar_area);
  Figures probe = child(counted<run_peer>, cpu);
  planar_size *= std::sqrt(probe.items / (double)driver.items);
  Figures peer = best_of_3(counted<run_peer>, cpu);
  std::printf("unit square, 20.7 degrees, CPU %d, best of 3, CPU time\n", cpu);
  std::printf("driver  ggTriangle \"pqa%g\":         %8ld triangles %8.3f s  peak RSS %8ld kB\n",
              planar_area, driver.items, driver.seconds, driver.rss_kb);
  std::printf("peer    refine_Delaunay_mesh_2 (%g): %8ld triangles %8.3f s  peak RSS %8ld kB\n",
              planar_size, peer.items, peer.seconds, peer.rss_kb);
  std::printf("ratio time %.3f  per triangle %.3f\n", driver.seconds / peer.seconds,
              (driver.seconds / driver.items) / (peer.seconds / peer.items));
}

}  // namespace

int main(int argc, char** argv) {
  int cpu = argc > 1 ? std::atoi(argv[1]) : 2;
  double target = argc > 2 ? std::atof(argv[2]) : 1e6;
  Figures direct = best_of_3(counted<run_direct>, cpu);
  Figures driver = best_of_3(counted<run_driver>, cpu);
  std::printf("%d random points, switches \"%s\", CPU %d, best of 3, CPU time\n", npoints, switches, cpu);
  std::printf("direct  tetrahedralize: %8.3f s  peak RSS %8ld kB\n", direct.seconds, direct.rss_kb);
  std::printf("driver  ggQembra:       %8.3f s  peak RSS %8ld kB\n", driver.seconds, driver.rss_kb);
  std::printf("ratio time %.3f  peak RSS %.3f\n", driver.seconds / direct.seconds,
              (double)driver.rss_kb / direct.rss_kb);
  planar(cpu, target);
  return 0;
}
