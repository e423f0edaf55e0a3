// Not a test: the planar mesher on six domains at three angle bounds,
// each run in a child pinned to one CPU (best of three), printing the CPU
// time of the meshing call, the peak memory above an idle child's, the
// triangles made and their smallest angle.
//   gridgen_planar_bench [cpu]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "childrun.h"
#include "gridgen/triangle/triangle.h"

namespace {

struct Domain {
  // Flat x, y pairs. Each hole is a seed point inside the ring of segments to be emptied.
  std::vector<double> points, holes;
  // Pairs of point numbers counted from 1.
  std::vector<int> segments;
};

void loop(Domain& d, std::vector<double> const& xy) {
  // Taken before the points are appended, so each loop refers to its own corners. After the six
  // corners of the L, the hole gets first = 7 and the segments 7-8, 8-9, 9-10, 10-7.
  int first = (int)d.points.size() / 2 + 1, n = (int)xy.size() / 2;
  d.points.insert(d.points.end(), xy.begin(), xy.end());
  for (int i = 0; i < n; ++i) {
    d.segments.push_back(first + i);
    d.segments.push_back(first + (i + 1) % n);
  }
}

Domain lshape() {
  Domain d;
  loop(d, {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2});
  loop(d, {0.3, 0.3, 0.6, 0.3, 0.6, 0.6, 0.3, 0.6});
  // The ring alone would only constrain the mesh; the seed at its centre makes the mesher remove
  // the triangles inside.
  d.holes = {0.45, 0.45};
  return d;
}

Domain square() {
  Domain d;
  loop(d, {0, 0, 1, 0, 1, 1, 0, 1});
  return d;
}

// A wiggly circle of 10^5 corners.
Domain polygon() {
  Domain d;
  std::vector<double> xy;
  int const n = 100000;
  for (int i = 0; i < n; ++i) {
    // The radius swings between 0.95 and 1.05 in 37 waves, about 2700 corners to each.
    double t = 2 * M_PI * i / n, r = 1 + 0.05 * std::sin(37 * t);
    xy.push_back(r * std::cos(t));
    xy.push_back(r * std::sin(t));
  }
  loop(d, xy);
  return d;
}

// A smooth circle of 10^4 corners.
Domain smooth() {
  Domain d;
  std::vector<double> xy;
  int const n = 10000;
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    xy.push_back(std::cos(t));
    xy.push_back(std::sin(t));
  }
  loop(d, xy);
  return d;
}

// The unit square with 10 x 10 square holes of side 0.04 (loops clockwise).
Domain holes() {
  Domain d = square();
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      // Centres run from 0.08 to 0.89, so the holes stay within 0.06 to 0.91 and lie 0.05 apart.
      double x = 0.08 + 0.09 * i, y = 0.08 + 0.09 * j, h = 0.02;
      loop(d, {x - h, y - h, x - h, y + h, x + h, y + h, x + h, y - h});
      d.holes.push_back(x);
      d.holes.push_back(y);
    }
  }
  return d;
}

// 2*10^4 random points inside the unit square.
Domain scattered() {
  Domain d = square();
  // The fixed seed gives the same points on every run. The 40000 numbers are 20000 x, y pairs,
  // which follow the four corners and belong to no segment.
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int i = 0; i < 40000; ++i) d.points.push_back(u(gen));
  return d;
}

// The smallest angle of the triangles, degrees.
double smallestangle(triangulateio const& out) {
  double least = 180;
  for (int t = 0; t < out.numberoftriangles; ++t) {
    double const* p[3];
    // Corner numbers count from 1, and each triangle is taken to have three entries.
    for (int k = 0; k < 3; ++k) p[k] = out.pointlist + 2 * (out.trianglelist[3 * t + k] - 1);
    for (int k = 0; k < 3; ++k) {
      double const *a = p[k], *b = p[(k + 1) % 3], *c = p[(k + 2) % 3];
      double ux = b[0] - a[0], uy = b[1] - a[1], vx = c[0] - a[0], vy = c[1] - a[1];
      // atan2 of cross and dot product also handles obtuse angles, and fabs makes the corner order
      // irrelevant: sides (1, 0) and (0, 1) give atan2(1, 0), 90 degrees.
      least = std::min(least, std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / M_PI);
    }
  }
  return least;
}

// The domain and switches come by value because triangulate takes pointers to writable data. The
// copies are made before the clock starts.
double mesh(Domain d, std::string sw, long* triangles, double* angle = nullptr) {
  // Zeroed output pointers tell triangulate to allocate the lists itself.
  triangulateio in = triangulateio(), out = triangulateio();
  in.pointlist = d.points.data();
  in.numberofpoints = (int)d.points.size() / 2;
  in.segmentlist = d.segments.data();
  in.numberofsegments = (int)d.segments.size() / 2;
  in.holelist = d.holes.empty() ? nullptr : d.holes.data();
  in.numberofholes = (int)d.holes.size() / 2;
  double t0 = childrun::cpu_seconds();
  triangulate(&sw[0], &in, &out, nullptr);
  double t = childrun::cpu_seconds() - t0;
  *triangles = out.numberoftriangles;
  if (angle) *angle = smallestangle(out);
  // Only lists allocated for the output are freed; the input arrays belong to the vectors of d.
  // Lists that were not made are null, which free ignores.
  for (void* p : {(void*)out.pointlist, (void*)out.pointmarkerlist, (void*)out.trianglelist,
                  (void*)out.triangleattributelist, (void*)out.segmentlist, (void*)out.segmentmarkerlist})
    std::free(p);
  return t;
}

struct Case {
  const char* name;
  Domain (*make)();
  const char* area;  // appended to the switches
};

}  // namespace

int main(int argc, char** argv) {
  int cpu = argc > 1 ? std::atoi(argv[1]) : 0;
  // This child does no meshing, so its peak is the baseline subtracted in the memory column.
  childrun::Figures idle = childrun::best_of_3([](long*) { return 0.0; }, cpu);
  Case const cases[] = {{"L-shape with a hole", lshape, "a1e-4"},
                        {"unit square", square, "a1e-5"},
                        {"10^5-gon", polygon, ""},
                        {"2*10^4 random points", scattered, ""},
                        {"smooth 10^4-gon", smooth, ""},
                        {"100 holes", holes, "a3e-5"}};
  std::printf("%-22s %-12s %10s %12s %10s %9s\n", "input", "switches", "seconds", "memory KiB", "cells", "angle");
  for (Case const& c : cases) {
    Domain d = c.make();
    for (const char* q : {"q20", "q30", "q33"}) {
      // For the L-shape at the first angle this gives "pQq20a1e-4"; an empty area leaves the
      // triangle size bounded by the angle and the input alone.
      std::string sw = std::string("pQ") + q + c.area;
      childrun::Figures f = childrun::best_of_3([&](long* n) { return mesh(d, sw, n); }, cpu);
      long n = 0;
      double angle = 0;
      // A child passes back only its time and count, so the angle needs one more run, untimed, in
      // this process.
      mesh(d, sw, &n, &angle);
      std::printf("%-22s %-12s %10.4f %12ld %10ld %9.4f\n", c.name, sw.c_str(), f.seconds, f.rss_kb - idle.rss_kb,
                  f.items, angle);
      std::fflush(stdout);
    }
  }
  return 0;
}
