// Timing of triangulate() against the CGAL mesher it is built on, both
// meshing the unit square to about a million triangles with a 20.7 degree
// angle bound: triangulate() with an area bound ("pqa..."), the library's
// refine_Delaunay_mesh_2 with its own edge-length criteria, the length
// chosen so that it makes about as many triangles. Then both mesh a
// regular polygon of 100,000 corners with the angle bound alone ("pq"),
// where the refinement starts from a fan of long thin triangles, and a comb
// of thin teeth, where it fills thin strips. Each run
// is a child process; the best of three counts. Not a test: run it by
// hand.
//   triangle_bench [triangles]
#include "triangle/triangle.h"

#include "cgal_square.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds;
  long triangles;
};

// A comb of ten teeth 1e-4 wide and 0.9 high, 1e-4 apart, on a base 0.1
// high: thin strips where no angle is small.
std::vector<double> comb() {
  const double w = 1e-4;
  std::vector<double> xy = {0, 0, 19 * w, 0};
  for (int k = 9; k >= 0; k--) {
    double right = (2 * k + 1) * w, left = 2 * k * w;
    if (k < 9) xy.insert(xy.end(), {right, 0.1});
    xy.insert(xy.end(), {right, 1, left, 1});
    if (k > 0) xy.insert(xy.end(), {left, 0.1});
  }
  return xy;
}

// The corners of the unit square, (area 0) of the regular polygon, or
// (area below 0) of the comb.
std::vector<double> corners(double area) {
  if (area > 0) return {0, 0, 1, 0, 1, 1, 0, 1};
  if (area < 0) return comb();
  std::vector<double> xy;
  const int n = 100000;
  for (int i = 0; i < n; i++) {
    xy.push_back(std::cos(2 * M_PI * i / n));
    xy.push_back(std::sin(2 * M_PI * i / n));
  }
  return xy;
}

Run ours(double area) {
  std::vector<double> pts = corners(area);
  int n = (int)pts.size() / 2;
  std::vector<int> seg;
  for (int i = 0; i < n; i++) {
    seg.push_back(i + 1);
    seg.push_back((i + 1) % n + 1);
  }
  triangulateio in = triangulateio(), out = triangulateio();
  in.pointlist = pts.data();
  in.numberofpoints = n;
  in.segmentlist = seg.data();
  in.numberofsegments = n;
  char sw[64];
  if (area > 0)
    std::snprintf(sw, sizeof sw, "pqa%.17gQ", area);
  else
    std::snprintf(sw, sizeof sw, "pqQ");
  auto t0 = std::chrono::steady_clock::now();
  triangulate(sw, &in, &out, nullptr);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  long made = out.numberoftriangles;
  std::free(out.pointlist);
  std::free(out.pointmarkerlist);
  std::free(out.trianglelist);
  std::free(out.segmentlist);
  std::free(out.segmentmarkerlist);
  return {s, made};
}

// The square with edge length `size`, or (size 0 or below) the polygon or
// the comb with the angle bound alone.
Run library(double size) {
  Run r;
  r.seconds = size > 0 ? cgal_square_mesh(size, &r.triangles) : cgal_loop_mesh(corners(size), 0, &r.triangles);
  return r;
}

// Runs one measurement in a child, so that no run inherits another's heap.
Run inchild(bool mine, double bound) {
  int fd[2];
  if (pipe(fd) != 0) std::exit(1);
  pid_t pid = fork();
  if (pid == 0) {
    Run r = mine ? ours(bound) : library(bound);
    if (write(fd[1], &r, sizeof r) != (ssize_t)sizeof r) _exit(1);
    _exit(0);
  }
  Run r = {0, 0};
  close(fd[1]);
  if (read(fd[0], &r, sizeof r) != (ssize_t)sizeof r) std::exit(1);
  close(fd[0]);
  waitpid(pid, nullptr, 0);
  return r;
}

Run best(bool mine, double bound) {
  Run b = inchild(mine, bound);
  for (int k = 1; k < 3; k++) {
    Run r = inchild(mine, bound);
    if (r.seconds < b.seconds) b = r;
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  double target = argc > 1 ? std::atof(argv[1]) : 1e6;
  // The area bound: calibrated on a run a hundred times smaller.
  double area = 2.0 / target;
  Run probe = inchild(true, area * 100);
  area *= 100.0 * probe.triangles / target;
  Run mine = best(true, area);
  // The library's edge-length bound giving as many triangles.
  double size = std::sqrt(4 * area);
  Run lprobe = inchild(false, size * 10);
  size *= 10 * std::sqrt(lprobe.triangles / (double)mine.triangles);
  Run lib = best(false, size);
  std::printf("triangulate \"pqa%g\": %ld triangles, %.3f s\n", area, mine.triangles, mine.seconds);
  std::printf("refine_Delaunay_mesh_2 (0.125, %g): %ld triangles, %.3f s\n", size, lib.triangles, lib.seconds);
  double pertri = (mine.seconds / mine.triangles) / (lib.seconds / lib.triangles);
  std::printf("time ratio %.3f, per triangle %.3f\n", mine.seconds / lib.seconds, pertri);
  Run gon = best(true, 0), libgon = best(false, 0);
  std::printf("triangulate \"pq\", 100000-gon: %ld triangles, %.3f s\n", gon.triangles, gon.seconds);
  std::printf("refine_Delaunay_mesh_2 (0.125), 100000-gon: %ld triangles, %.3f s\n", libgon.triangles, libgon.seconds);
  std::printf("time ratio %.3f\n", gon.seconds / libgon.seconds);
  Run teeth = best(true, -1), libteeth = best(false, -1);
  std::printf("triangulate \"pq\", comb of 10 teeth 1e-4 wide: %ld triangles, %.3f s\n", teeth.triangles, teeth.seconds);
  std::printf("refine_Delaunay_mesh_2 (0.125), comb: %ld triangles, %.3f s\n", libteeth.triangles, libteeth.seconds);
  double percell = (teeth.seconds / teeth.triangles) / (libteeth.seconds / libteeth.triangles);
  std::printf("time ratio %.3f, per triangle %.3f\n", teeth.seconds / libteeth.seconds, percell);
  return 0;
}
