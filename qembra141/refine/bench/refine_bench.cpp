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
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "qembra/bench/childrun.h"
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

using qembra_bench::childresult;

// 1.4.2's run takes the added points before the background mesh.
void run142(const char* switches, qembra_142::qembraio* in, qembra_142::qembraio* out,
            qembra_142::qembraio* bg) {
  qembra_142::tetrahedralize(switches, in, out, nullptr, bg);
}

// In a child: reads the given mesh and refines it with `version`; the
// counts go to standard output, exit 0 on success.
int meshchild(const std::string& stem, const char* switches, int version) {
  if (version == 141) {
    using io = qembra_141::qembraio;
    return qembra_bench::meshinchild<io>(
        [&](io& in) { return in.load_tetmesh(stem.c_str()); },
        [&](io* in, io* out) { qembra_141::tetrahedralize(switches, in, out, nullptr); });
  }
  using io = qembra_142::qembraio;
  return qembra_bench::meshinchild<io>([&](io& in) { return in.load_tetmesh(stem.c_str()); },
                                       [&](io* in, io* out) { run142(switches, in, out, nullptr); });
}

// The best of kRuns runs; a failed run shows what it printed.
childresult bestof(const std::string& stem, const char* switches, int version) {
  const childresult best =
      qembra_bench::bestof(kRuns, [&] { return meshchild(stem, switches, version); });
  if (best.code != 0) std::fprintf(stderr, "%s", best.said.c_str());
  return best;
}

void printrow(const std::string& label, const childresult& r) {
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
    const childresult a = bestof(stem, row, 142);
    const childresult b = bestof(stem, row, 141);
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
