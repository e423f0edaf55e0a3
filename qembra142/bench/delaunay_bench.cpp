// Delaunay benchmark: the generator's construction against the comparison
// library's, on uniform random points. Each run goes in a child process of
// its own, so that its peak resident memory is its own and no run inherits
// another's warm caches or heap.
//
//   qembra142_delaunay_bench [--points N]... [--repeat R]
//       the table for the sizes given (100000 and 1000000 by default); with
//       R > 1 the runs of each size are interleaved R times and the table
//       holds the minimum of each. Times are wall and processor seconds of
//       the construction alone (not the making of the points). Exit status 1 when the tetrahedron
//       counts differ.
//   qembra142_delaunay_bench --run qembra|qembra143|qembra141|range|onebyone --points N
//       one run in this process (for a profiler); prints time and count.
//
// Pin it to one core (taskset -c 3 ...) on a machine shared with others.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qembra142/bench/delaunay_bench_runs.h"

namespace delaunaybench {
namespace {

struct method {
  const char* key;    // the name --run takes
  const char* label;  // the row of the table
  runresult (*run)(const std::vector<double>&);
};

const method methods[] = {
    {"qembra", "Qembra Q", runqembra},
    {"range", "CGAL range insert", runcgalrange},
    {"onebyone", "CGAL one by one", runcgalonebyone},
    {"qembra143", "Qembra 1.4.3 Q", runqembra143},
    {"qembra141", "Qembra 1.4.1 Q", runqembra141},
};
const int kMethods = sizeof methods / sizeof methods[0];

// What a child reports, plus the peak resident memory its parent saw.
struct measured {
  runresult r;
  long peakkb;
  bool ok;
};

// Runs m on n points in a child process; the child writes its result into
// a pipe, the parent takes the peak memory from the child's resource use.
measured inchild(const method& m, long n) {
  measured out{{0.0, 0.0, 0}, 0, false};
  int fd[2];
  if (pipe(fd) != 0) return out;
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) return out;
  if (pid == 0) {
    close(fd[0]);
    const runresult r = m.run(randomcube(n));
    const bool written = write(fd[1], &r, sizeof r) == (ssize_t)sizeof r;
    _exit(written ? 0 : 1);
  }
  close(fd[1]);
  const bool read_ok = read(fd[0], &out.r, sizeof out.r) == (ssize_t)sizeof out.r;
  close(fd[0]);
  int status = 0;
  rusage use;
  if (wait4(pid, &status, 0, &use) != pid) return out;
  out.peakkb = use.ru_maxrss;
  out.ok = read_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// The minimum of R interleaved rounds of every method on n points.
bool measure(long n, int repeat, measured best[kMethods]) {
  for (int k = 0; k < repeat; k++) {
    for (int i = 0; i < kMethods; i++) {
      measured m = inchild(methods[i], n);
      if (!m.ok) {
        std::fprintf(stderr, "%s on %ld points failed\n", methods[i].label, n);
        return false;
      }
      if (k == 0) {
        best[i] = m;
        continue;
      }
      best[i].r.seconds = std::min(best[i].r.seconds, m.r.seconds);
      best[i].r.cpuseconds = std::min(best[i].r.cpuseconds, m.r.cpuseconds);
      best[i].peakkb = std::min(best[i].peakkb, m.peakkb);
    }
  }
  return true;
}

// The rows of one size; false when the tetrahedron counts differ.
bool printsize(long n, const measured best[kMethods]) {
  const measured& range = best[1];
  const measured& one = best[2];
  bool same = true;
  for (int i = 0; i < kMethods; i++) {
    const measured& m = best[i];
    std::printf("%9ld  %-18s %8.3f %8.3f %9.1f %11ld %8.2fx %8.2fx %8.2fx %8.2fx\n", n,
                methods[i].label, m.r.seconds, m.r.cpuseconds, (double)m.peakkb / 1024.0,
                m.r.tetrahedra, m.r.seconds / range.r.seconds, m.r.seconds / one.r.seconds,
                m.r.cpuseconds / range.r.cpuseconds, (double)m.peakkb / (double)range.peakkb);
    same = same && m.r.tetrahedra == best[0].r.tetrahedra;
  }
  // The versions of the generator, one source: 1.4.3 and 1.4.1 against
  // 1.4.2 (time, processor time, peak memory).
  const measured& q2 = best[0];
  for (int v : {3, 4}) {
    const measured& q = best[v];
    std::printf("%9ld  %-18s %8.3fx %7.3fx %8.3fx\n", n, v == 3 ? "1.4.3/1.4.2" : "1.4.1/1.4.2",
                q.r.seconds / q2.r.seconds, q.r.cpuseconds / q2.r.cpuseconds,
                (double)q.peakkb / (double)q2.peakkb);
  }
  if (!same) std::printf("%9ld  tetrahedron counts differ\n", n);
  return same;
}

int table(const std::vector<long>& sizes, int repeat) {
  std::printf("   points  %-18s %8s %8s %9s %11s %9s %9s %9s %9s\n", "run", "time s", "cpu s",
              "peak MB", "tetrahedra", "/range", "/onebyone", "cpu/range", "RSS/range");
  bool same = true;
  for (long n : sizes) {
    measured best[kMethods];
    if (!measure(n, repeat, best)) return 2;
    same = printsize(n, best) && same;
    std::fflush(stdout);
  }
  return same ? 0 : 1;
}

int single(const char* key, long n) {
  for (const method& m : methods) {
    if (std::strcmp(m.key, key) != 0) continue;
    const runresult r = m.run(randomcube(n));
    std::printf("%s %ld points: %.3f s, %.3f s processor, %ld tetrahedra\n", m.label, n,
                r.seconds, r.cpuseconds, r.tetrahedra);
    return 0;
  }
  std::fprintf(stderr, "unknown run '%s' (qembra, qembra143, qembra141, range or onebyone)\n", key);
  return 2;
}

int usage() {
  std::fprintf(stderr,
               "usage: qembra142_delaunay_bench [--points N]... [--repeat R]\n"
               "       qembra142_delaunay_bench --run qembra|qembra143|qembra141|range|onebyone --points N\n");
  return 2;
}

}  // namespace
}  // namespace delaunaybench

int main(int argc, char** argv) {
  std::vector<long> sizes;
  int repeat = 1;
  const char* run = nullptr;
  for (int i = 1; i < argc; i++) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--points") == 0 && more) {
      sizes.push_back(std::atol(argv[++i]));
      if (sizes.back() < 4) return delaunaybench::usage();
    } else if (std::strcmp(argv[i], "--repeat") == 0 && more) {
      repeat = std::atoi(argv[++i]);
      if (repeat < 1) return delaunaybench::usage();
    } else if (std::strcmp(argv[i], "--run") == 0 && more) {
      run = argv[++i];
    } else {
      return delaunaybench::usage();
    }
  }
  if (run != nullptr) {
    return sizes.size() == 1 ? delaunaybench::single(run, sizes[0]) : delaunaybench::usage();
  }
  if (sizes.empty()) sizes = {100000, 1000000};
  return delaunaybench::table(sizes, repeat);
}
