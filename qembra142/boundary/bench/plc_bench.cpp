// Wall time and peak memory of whole PLC runs: a bumpy sphere of 20480
// triangles is written once, then each row meshes it in a child process of
// its own (so that its peak memory is its own) and prints the points and
// tetrahedra made, the wall time, the child's peak resident size and, for
// rows that optimise, the share of the run's own time spent there. Where
// the comparison library is built in, a row meshes the same sphere with
// it. A last row refines a received surface (the anchor) whose thin parts
// and sharp corners make the refinement work hardest.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qembra142/qembramesh.h"
#if QEMBRA142_BENCH_CGAL
#include "qembra142/boundary/bench/plc_bench_cgal.h"
#endif
#include "qembra142/tests/plcsamples.h"

namespace {

using namespace QEMBRA_NS;

// The switch strings measured; each adds its own row.
const char* const kRows[] = {"pQ", "pqs0", "pq1.414s0", "pq", "pqY"};
const int kLevels = 5;
const double kCgalRatio = 1.414;
// The received surface and the switches of its row.
const char* const kAnchor = QEMBRA142_BENCH_OUTSIDE "/anchor.off";
const char* const kAnchorRow = "pq1.414";

// In the child: meshes the sphere with the comparison library.
int cgalchild() {
#if QEMBRA142_BENCH_CGAL
  long points = 0, tets = 0;
  if (!QEMBRA_NS::bench::cgalmesh(kLevels, kCgalRatio, &points, &tets)) return 1;
  std::printf("%ld %ld\n", points, tets);
  std::fflush(stdout);
  return 0;
#else
  return 1;
#endif
}

// In the child: reads the PLC (`kind` its input kind), meshes it and
// reports the counts through its exit (0) and standard output; switches
// "cgal" stand for the comparison library.
int meshchild(const std::string& stem, int kind, const char* switches) {
  if (std::string(switches) == "cgal") return cgalchild();
  qembraio in, out;
  in.initialize();
  out.initialize();
  int code = 0;
  try {
    if (!in.load_plc(stem.c_str(), kind)) throw 1;
    tetrahedralize(switches, &in, &out);
    std::printf("%d %d\n", out.numberofpoints, out.numberoftetrahedra);
  } catch (int thrown) {
    code = thrown == 0 ? 3 : thrown;
  }
  std::fflush(stdout);
  out.deinitialize();
  in.deinitialize();
  return code;
}

// The value of a timing line ("label  seconds") of the run's output; -1
// when the run printed no such line.
double timingline(const std::string& said, const char* label) {
  const size_t at = said.find(std::string("\n") + label);
  double secs = -1.0;
  if (at != std::string::npos) std::sscanf(said.c_str() + at + 1 + std::strlen(label), "%lf", &secs);
  return secs;
}

// "0.512 s  21.3%" of the optimisation against the whole run, or "-".
std::string optimizeshare(const std::string& said) {
  const double opt = timingline(said, "Optimize seconds:");
  const double total = timingline(said, "Total running seconds:");
  if (opt < 0.0 || !(total > 0.0)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f s %5.1f%%", opt, 100.0 * opt / total);
  return text;
}

void runrow(const std::string& stem, int kind, const char* switches, const char* label) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return;
  // Nothing buffered may pass into the child's output.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipefd[0]);
    dup2(pipefd[1], STDOUT_FILENO);
    _exit(meshchild(stem, kind, switches));
  }
  close(pipefd[1]);
  // The loader's messages come first; the counts are the last line.
  std::string said;
  char buf[256];
  ssize_t got;
  while ((got = read(pipefd[0], buf, sizeof buf)) > 0) said.append(buf, (size_t)got);
  close(pipefd[0]);
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long points = -1, tets = -1;
  const size_t last = said.find_last_of('\n', said.size() >= 2 ? said.size() - 2 : 0);
  std::sscanf(said.c_str() + (last == std::string::npos ? 0 : last + 1), "%ld %ld", &points, &tets);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::printf("%-18s %10ld %12ld %10.3f s %10ld KiB %18s  exit %d\n", label, points, tets,
              secs, use.ru_maxrss, optimizeshare(said).c_str(), code);
}

}  // namespace

int main() {
  char dir[] = "/tmp/qembra142_plc_bench.XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string stem = std::string(dir) + "/bumpysphere";
  if (!testing_mesh::writesample(testing_mesh::bumpysphere(kLevels), stem)) {
    std::fprintf(stderr, "cannot write %s\n", stem.c_str());
    return 1;
  }
  std::printf("%-18s %10s %12s %12s %14s %18s\n", "switches", "points", "tetrahedra", "wall",
              "peak RSS", "optimize share");
  for (const char* row : kRows) runrow(stem, INPUT_POLY, row, row);
  if (QEMBRA142_BENCH_CGAL) runrow(stem, INPUT_POLY, "cgal", "cgal");
  const std::string anchorlabel = std::string("anchor ") + kAnchorRow;
  runrow(kAnchor, INPUT_OFF, kAnchorRow, anchorlabel.c_str());
  std::remove((stem + ".node").c_str());
  std::remove((stem + ".poly").c_str());
  rmdir(dir);
  return 0;
}
