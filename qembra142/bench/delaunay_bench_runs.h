// The runs the Delaunay benchmark compares: one point set, one way to
// tetrahedralize it, timed around the construction alone.
#ifndef QEMBRA142_DELAUNAY_BENCH_DELAUNAY_BENCH_RUNS_H
#define QEMBRA142_DELAUNAY_BENCH_DELAUNAY_BENCH_RUNS_H

#include <vector>

namespace delaunaybench {

// What one run measured: wall and processor seconds of the construction
// (on a busy machine the processor time is the steadier figure) and the
// number of (finite) tetrahedra it made.
struct runresult {
  double seconds;
  double cpuseconds;
  long tetrahedra;
};

// n uniform random points in the unit cube from a fixed seed, x y z after
// each other; every run of every size sees the same sequence.
std::vector<double> randomcube(long n);

// tetrahedralize("Q") of the points into an output structure, by 1.4.2,
// by 1.4.3 and by 1.4.1.
runresult runqembra(const std::vector<double>& xyz);
runresult runqembra143(const std::vector<double>& xyz);
runresult runqembra141(const std::vector<double>& xyz);
// The comparison library's Delaunay triangulation: all points at once (it
// sorts them along a space-filling curve first) ...
runresult runcgalrange(const std::vector<double>& xyz);
// ... and one point after the other in the order given, each located from
// scratch.
runresult runcgalonebyone(const std::vector<double>& xyz);

// The clocks the runs read: wall (monotonic) and this process's processor
// time, in seconds.
struct stamp {
  double wall, cpu;
};
stamp now();
// What a run measured since `start`.
runresult since(const stamp& start, long tetrahedra);

}  // namespace delaunaybench

#endif
