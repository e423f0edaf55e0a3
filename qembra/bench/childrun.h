// The child-process runner of the generator benchmarks: a run happens in a
// process of its own (so that its peak memory is its own) with its standard
// output in a pipe; the parent takes the wall time, the peak resident size
// from wait4() and the counts the child printed last, and keeps the best of
// several runs.
#ifndef QEMBRA_BENCH_CHILDRUN_H
#define QEMBRA_BENCH_CHILDRUN_H

#include <cstdio>
#include <functional>
#include <string>

namespace qembra_bench {

struct childresult {
  long points = -1, tets = -1;
  double secs = 0.0;
  long rss = 0;   // KiB
  int code = -1;  // the child's exit status; -1 when it did not exit
  std::string said;
};

// Runs `child` in a forked process whose standard output goes through a
// pipe; its return value is the exit status. The last line it prints is
// read as two counts (points, tetrahedra).
childresult runchild(const std::function<int()>& child);

// The best of `runs` runs of `child`: the least wall time and the least
// peak memory, each over all runs.
childresult bestof(int runs, const std::function<int()>& child);

// In a child: loads the input with `load(in)`, meshes it with
// `run(&in, &out)` and prints the points and tetrahedra made; returns the
// integer the generator threw (3 for 0, "nothing to do"), or 0.
template <class Io, class Load, class Run>
int meshinchild(Load load, Run run) {
  Io in, out;
  in.initialize();
  out.initialize();
  int code = 0;
  try {
    if (!load(in)) throw 1;
    run(&in, &out);
    std::printf("%d %d\n", out.numberofpoints, out.numberoftetrahedra);
  } catch (int thrown) {
    code = thrown == 0 ? 3 : thrown;
  }
  std::fflush(stdout);
  out.deinitialize();
  in.deinitialize();
  return code;
}

}  // namespace qembra_bench

#endif
