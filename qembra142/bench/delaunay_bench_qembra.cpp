// The generator's side of the Delaunay benchmark: a whole quiet run into an
// output structure, as a program embedding the generator would call it;
// all three versions, 1.4.1, 1.4.2 and 1.4.3 (one source).
#include <algorithm>
#include <ctime>
#include <random>

#include "qembra142/bench/delaunay_bench_runs.h"
#include "qembra/qembraio.h"
#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"

namespace delaunaybench {

namespace {
double seconds(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}
}  // namespace

stamp now() { return stamp{seconds(CLOCK_MONOTONIC), seconds(CLOCK_PROCESS_CPUTIME_ID)}; }

runresult since(const stamp& start, long tetrahedra) {
  const stamp end = now();
  return runresult{end.wall - start.wall, end.cpu - start.cpu, tetrahedra};
}

std::vector<double> randomcube(long n) {
  std::mt19937_64 rng(1422026);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<double> xyz((size_t)(3 * n));
  for (double& x : xyz) x = u(rng);
  return xyz;
}

namespace {
// `run` makes the version's quiet construction of `in` into `out`.
template <class Io, class Run>
runresult runversion(const std::vector<double>& xyz, Run run) {
  Io in, out;
  in.initialize();
  out.initialize();
  in.numberofpoints = (int)(xyz.size() / 3);
  in.pointlist = new double[xyz.size()];
  std::copy(xyz.begin(), xyz.end(), in.pointlist);
  const stamp start = now();
  run(&in, &out);
  const runresult r = since(start, out.numberoftetrahedra);
  in.deinitialize();
  out.deinitialize();
  return r;
}
}  // namespace

runresult runqembra(const std::vector<double>& xyz) {
  using io = qembra_142::qembraio;
  return runversion<io>(xyz, [](io* in, io* out) { qembra_142::tetrahedralize("Q", in, out, nullptr, nullptr); });
}

runresult runqembra143(const std::vector<double>& xyz) {
  using io = qembra_143::qembraio;
  return runversion<io>(xyz, [](io* in, io* out) { qembra_143::tetrahedralize("Q", in, out, nullptr, nullptr); });
}

// 1.4.1 has no output for the background mesh.
runresult runqembra141(const std::vector<double>& xyz) {
  using io = qembra_141::qembraio;
  return runversion<io>(xyz, [](io* in, io* out) { qembra_141::tetrahedralize("Q", in, out, nullptr); });
}

}  // namespace delaunaybench
