// Timing of the tetrahedral driver against the generator called directly:
// 200,000 random points meshed by ggQembra and by qembra_142::tetrahedralize
// on its own exchange structure. Each run is a child process pinned to one
// CPU (best of 3); the child reports the CPU time of its meshing call (wall
// time on a shared machine measures the neighbours), the parent reads the
// child's peak resident size. Not a test: prints the figures and the ratios.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>

#include "gridgen/qembra/qembragen.h"
#include "qembra142/qembramesh.h"

namespace {

double cpu_seconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + 1e-9 * ts.tv_nsec;
}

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

struct Figures {
  double seconds;
  long rss_kb;
};

// One run in a child pinned to CPU `cpu`.
Figures child(double (*run)(), int cpu) {
  int fd[2];
  if (pipe(fd) != 0) std::exit(2);
  pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
    double s = run();
    if (write(fd[1], &s, sizeof s) != (ssize_t)sizeof s) _exit(2);
    _exit(0);
  }
  close(fd[1]);
  Figures f{0, 0};
  if (read(fd[0], &f.seconds, sizeof f.seconds) != (ssize_t)sizeof f.seconds) f.seconds = -1;
  close(fd[0]);
  int status = 0;
  struct rusage ru;
  wait4(pid, &status, 0, &ru);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) f.seconds = -1;
  f.rss_kb = ru.ru_maxrss;
  return f;
}

Figures best_of_3(double (*run)(), int cpu) {
  Figures best{1e30, 0};
  for (int i = 0; i < 3; ++i) {
    Figures f = child(run, cpu);
    if (f.seconds < 0) {
      std::fprintf(stderr, "a run failed\n");
      std::exit(1);
    }
    if (f.seconds < best.seconds) best.seconds = f.seconds;
    best.rss_kb = std::max(best.rss_kb, f.rss_kb);  // the largest peak of the three
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int cpu = argc > 1 ? std::atoi(argv[1]) : 2;
  Figures direct = best_of_3(run_direct, cpu);
  Figures driver = best_of_3(run_driver, cpu);
  std::printf("%d random points, switches \"%s\", CPU %d, best of 3, CPU time\n", npoints, switches, cpu);
  std::printf("direct  tetrahedralize: %8.3f s  peak RSS %8ld kB\n", direct.seconds, direct.rss_kb);
  std::printf("driver  ggQembra:       %8.3f s  peak RSS %8ld kB\n", driver.seconds, driver.rss_kb);
  std::printf("ratio time %.3f  peak RSS %.3f\n", driver.seconds / direct.seconds,
              (double)driver.rss_kb / direct.rss_kb);
  return 0;
}
