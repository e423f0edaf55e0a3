// Wall time and peak memory of quality refinement on a given mesh (-r): the
// Delaunay tetrahedralization of seeded random points in a box (about
// 100,000 tetrahedra) is written once as .node and .ele files; then each
// row reads them and refines them in a child process of its own (so that
// its peak memory is its own), with 1.4.1 and with 1.4.2 on the same
// switches, best of three each, and prints the points and tetrahedra
// made, the wall time, the child's peak resident size and the 1.4.1/1.4.2
// ratios of both. With a version (141 or 142) and switches as arguments it
// makes the given mesh and runs that one row in its own process, for a
// profiler.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"

namespace {

// Points in the box [0, 1]^3 besides its corners: about 6.5 Delaunay
// tetrahedra each.
const int kPoints = 15500;
const unsigned kSeed = 141;
// The switch strings measured; each adds its own row. The volume bound is
// about twice the mean volume of the given tetrahedra.
const char* const kRows[] = {"rq1.414Q", "ra0.00002Q"};
const int kRuns = 3;

// In a child: the Delaunay tetrahedralization of the points by 1.4.2,
// written as stem.node and stem.ele. Exit 0 on success.
int writegiven(const std::string& stem) {
  qembra_142::qembraio in, out;
  in.initialize();
  out.initialize();
  std::mt19937 gen(kSeed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  in.numberofpoints = 8 + kPoints;
  in.pointlist = new double[3 * in.numberofpoints];
  for (int i = 0; i < 8; i++) {
    in.pointlist[3 * i] = i & 1;
    in.pointlist[3 * i + 1] = (i >> 1) & 1;
    in.pointlist[3 * i + 2] = i >> 2;
  }
  for (int i = 3 * 8; i < 3 * in.numberofpoints; i++) in.pointlist[i] = u(gen);
  try {
    qembra_142::tetrahedralize("Q", &in, &out);
  } catch (int) {
    return 1;
  }
  FILE* node = std::fopen((stem + ".node").c_str(), "w");
  FILE* ele = std::fopen((stem + ".ele").c_str(), "w");
  if (node == nullptr || ele == nullptr) return 1;
  std::fprintf(node, "%d  3  0  0\n", out.numberofpoints);
  for (int i = 0; i < out.numberofpoints; i++) {
    const double* p = out.pointlist + 3 * i;
    std::fprintf(node, "%d  %.17g  %.17g  %.17g\n", out.firstnumber + i, p[0], p[1], p[2]);
  }
  std::fprintf(ele, "%d  4  0\n", out.numberoftetrahedra);
  for (int t = 0; t < out.numberoftetrahedra; t++) {
    const int* c = out.tetrahedronlist + 4 * t;
    std::fprintf(ele, "%d  %d  %d  %d  %d\n", out.firstnumber + t, c[0], c[1], c[2], c[3]);
  }
  const bool written = std::fclose(node) == 0 && std::fclose(ele) == 0;
  std::printf("given mesh: %d points, %d tetrahedra\n", out.numberofpoints, out.numberoftetrahedra);
  std::fflush(stdout);
  return written ? 0 : 1;
}

// In a child: reads the given mesh and refines it with version Io/run;
// the counts go to standard output, exit 0 on success.
template <class Io>
int versionchild(const std::string& stem, const char* switches,
                 void (*run)(const char*, Io*, Io*, Io*)) {
  Io in, out;
  in.initialize();
  out.initialize();
  int code = 0;
  try {
    if (!in.load_tetmesh(stem.c_str())) throw 1;
    run(switches, &in, &out, nullptr);
    std::printf("%d %d\n", out.numberofpoints, out.numberoftetrahedra);
  } catch (int thrown) {
    code = thrown == 0 ? 3 : thrown;
  }
  std::fflush(stdout);
  out.deinitialize();
  in.deinitialize();
  return code;
}

// 1.4.2's run takes the added points before the background mesh.
void run142(const char* switches, qembra_142::qembraio* in, qembra_142::qembraio* out,
            qembra_142::qembraio* bg) {
  qembra_142::tetrahedralize(switches, in, out, nullptr, bg);
}

int meshchild(const std::string& stem, const char* switches, int version) {
  if (version == 141) {
    return versionchild<qembra_141::qembraio>(stem, switches, &qembra_141::tetrahedralize);
  }
  return versionchild<qembra_142::qembraio>(stem, switches, &run142);
}

struct rowresult {
  long points = -1, tets = -1;
  double secs = 0.0;
  long rss = 0;
  int code = -1;
};

// Runs `child` in a process of its own with its standard output in a pipe;
// the last line it prints is read as two counts.
template <class F>
rowresult runchild(F child) {
  rowresult r;
  int pipefd[2];
  if (pipe(pipefd) != 0) return r;
  // Nothing buffered may pass into the child's output.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipefd[0]);
    dup2(pipefd[1], STDOUT_FILENO);
    _exit(child());
  }
  close(pipefd[1]);
  std::string said;
  char buf[256];
  ssize_t got;
  while ((got = read(pipefd[0], buf, sizeof buf)) > 0) said.append(buf, (size_t)got);
  close(pipefd[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  r.secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.rss = use.ru_maxrss;
  const size_t last = said.find_last_of('\n', said.size() >= 2 ? said.size() - 2 : 0);
  std::sscanf(said.c_str() + (last == std::string::npos ? 0 : last + 1), "%ld %ld", &r.points, &r.tets);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (r.code != 0) std::fprintf(stderr, "%s", said.c_str());
  return r;
}

// The best of kRuns runs: the least wall time and the least peak memory.
rowresult bestof(const std::string& stem, const char* switches, int version) {
  rowresult best;
  for (int i = 0; i < kRuns; i++) {
    const rowresult r = runchild([&] { return meshchild(stem, switches, version); });
    if (i == 0 || r.secs < best.secs) {
      const long rss = i == 0 ? r.rss : std::min(r.rss, best.rss);
      best = r;
      best.rss = rss;
    } else {
      best.rss = std::min(r.rss, best.rss);
    }
  }
  return best;
}

void printrow(const std::string& label, const rowresult& r) {
  std::printf("%-22s %10ld %12ld %10.3f s %10ld KiB  exit %d\n", label.c_str(), r.points, r.tets, r.secs,
              r.rss, r.code);
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/qembra141_refine_bench.XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string stem = std::string(dir) + "/given";
  int status = 0;
  std::fflush(stdout);
  const pid_t maker = fork();
  if (maker == 0) _exit(writegiven(stem));
  waitpid(maker, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "cannot write %s\n", stem.c_str());
    return 1;
  }
  if (argc == 3) {
    const int code = meshchild(stem, argv[2], std::atoi(argv[1]));
    std::remove((stem + ".node").c_str());
    std::remove((stem + ".ele").c_str());
    rmdir(dir);
    return code;
  }
  std::printf("%-22s %10s %12s %12s %14s\n", "switches", "points", "tetrahedra", "wall", "peak RSS");
  for (const char* row : kRows) {
    const rowresult a = bestof(stem, row, 142);
    const rowresult b = bestof(stem, row, 141);
    printrow(std::string("1.4.2 ") + row, a);
    printrow(std::string("1.4.1 ") + row, b);
    std::printf("%-22s %36s %5.3fx %15.3fx\n", (std::string("1.4.1/1.4.2 ") + row).c_str(), "",
                a.secs > 0.0 ? b.secs / a.secs : 0.0, a.rss > 0 ? (double)b.rss / a.rss : 0.0);
  }
  std::remove((stem + ".node").c_str());
  std::remove((stem + ".ele").c_str());
  rmdir(dir);
  return 0;
}
