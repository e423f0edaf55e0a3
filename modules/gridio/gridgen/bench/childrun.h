// One timed run in a child process pinned to one CPU, for the benchmarks:
// the child reports the CPU time of the work it was given and an item count
// (wall time on a shared machine measures the neighbours); the parent reads
// the child's peak resident size.
#ifndef GRIDGEN_BENCH_CHILDRUN_H
#define GRIDGEN_BENCH_CHILDRUN_H

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace childrun {

inline double cpu_seconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + 1e-9 * ts.tv_nsec;
}

struct Figures {
  double seconds;  // -1 when the child failed
  long rss_kb;
  long items;
};

// run(&items) does the work and returns its CPU seconds.
template <class Run>
Figures child(Run run, int cpu) {
  int fd[2];
  if (pipe(fd) != 0) std::exit(2);
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
    long items = 0;
    double s[2] = {run(&items), 0};
    s[1] = (double)items;
    if (write(fd[1], s, sizeof s) != (ssize_t)sizeof s) _exit(2);
    _exit(0);
  }
  close(fd[1]);
  double s[2] = {-1, 0};
  if (read(fd[0], s, sizeof s) != (ssize_t)sizeof s) s[0] = -1;
  close(fd[0]);
  int status = 0;
  struct rusage ru;
  wait4(pid, &status, 0, &ru);
  Figures f{s[0], ru.ru_maxrss, (long)s[1]};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) f.seconds = -1;
  return f;
}

// The least time of three runs, the largest peak of the three.
template <class Run>
Figures best_of_3(Run run, int cpu) {
  Figures best{1e30, 0, 0};
  for (int i = 0; i < 3; ++i) {
    Figures f = child(run, cpu);
    if (f.seconds < 0) {
      std::fprintf(stderr, "a run failed\n");
      std::exit(1);
    }
    best.seconds = std::min(best.seconds, f.seconds);
    best.items = f.items;
    best.rss_kb = std::max(best.rss_kb, f.rss_kb);
  }
  return best;
}

}  // namespace childrun

#endif
