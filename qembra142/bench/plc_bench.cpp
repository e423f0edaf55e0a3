// Wall time and peak memory of whole PLC runs: a bumpy sphere of 20480
// triangles is written once, then each row meshes it in a child process of
// its own (so that its peak memory is its own) and prints the points and
// tetrahedra made, the wall time, the child's peak resident size and, for
// rows that optimise, the share of the run's own time spent there. Where
// the comparison library is built in, a row meshes the same sphere with
// it. The last rows refine received surfaces (the anchor, the mpi
// surface) whose thin parts and sharp corners make the refinement work
// hardest. Each generator row
// runs both versions, 1.4.2 and 1.4.3 (one source), best of three, and
// prints the 1.4.3/1.4.2 ratios of wall time and peak memory. With the
// argument --slivers it prints the sliver table instead (plc_bench_slivers).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qembra/bench/childrun.h"
#include "qembra142/bench/plc_bench_slivers.h"
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"
#if QEMBRA142_BENCH_CGAL
#include "qembra142/bench/plc_bench_cgal.h"
#endif
#include "qembrasamples/plcsamples.h"

namespace {

using namespace qembra_142;

// The switch strings measured; each adds its own row.
const char* const kRows[] = {"pQ", "pqs0", "pq1.414s0", "pq", "pqY"};
const int kLevels = 5;
const double kCgalRatio = 1.414;
// The received surfaces and the switches of their rows: the anchor, and
// the mpi surface, whose protected corners and hair-thin gaps make
// refinement refuse far more splits than it makes (at about the anchor's
// size its run is many times slower).
struct receivedrow {
  const char* name;
  const char* switches;
};
const receivedrow kReceived[] = {{"anchor", "pq1.414"}, {"mpi", "pq1.414"}};

// In the child: meshes the sphere with the comparison library.
int cgalchild() {
#if QEMBRA142_BENCH_CGAL
  long points = 0, tets = 0;
  if (!qembra_142::bench::cgalmesh(kLevels, kCgalRatio, &points, &tets)) return 1;
  std::printf("%ld %ld\n", points, tets);
  std::fflush(stdout);
  return 0;
#else
  return 1;
#endif
}

using qembra_bench::childresult;

// In the child: reads the PLC (`kind` its input kind) and meshes it with
// version Io/run; the counts go to standard output.
template <class Io>
int versionchild(const std::string& stem, int kind, const char* switches,
                 void (*run)(const char*, Io*, Io*, Io*, Io*)) {
  return qembra_bench::meshinchild<Io>([&](Io& in) { return in.load_plc(stem.c_str(), kind); },
                                       [&](Io* in, Io* out) { run(switches, in, out, nullptr, nullptr); });
}

// Switches "cgal" stand for the comparison library.
int meshchild(const std::string& stem, int kind, const char* switches, int version) {
  if (std::string(switches) == "cgal") return cgalchild();
  if (version == 143) {
    return versionchild<qembra_143::qembraio>(stem, kind, switches, &qembra_143::tetrahedralize);
  }
  return versionchild<qembra_142::qembraio>(stem, kind, switches, &qembra_142::tetrahedralize);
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

// The best of `runs` runs: the least wall time and the least peak memory.
childresult bestof(int runs, const std::string& stem, int kind, const char* switches, int version) {
  return qembra_bench::bestof(runs, [&] { return meshchild(stem, kind, switches, version); });
}

void printrow(const char* label, const childresult& r) {
  std::printf("%-24s %10ld %12ld %10.3f s %10ld KiB %18s  exit %d\n", label, r.points, r.tets,
              r.secs, r.rss, optimizeshare(r.said).c_str(), r.code);
}

// Both versions on the same run, best of three each, and their ratios.
void runrow(const std::string& stem, int kind, const char* switches, const char* label) {
  if (std::string(switches) == "cgal") {
    printrow(label, qembra_bench::runchild([&] { return meshchild(stem, kind, switches, 142); }));
    return;
  }
  const childresult a = bestof(3, stem, kind, switches, 142);
  const childresult b = bestof(3, stem, kind, switches, 143);
  printrow((std::string("1.4.2 ") + label).c_str(), a);
  printrow((std::string("1.4.3 ") + label).c_str(), b);
  std::printf("%-24s %36s %5.3fx %15.3fx\n", (std::string("1.4.3/1.4.2 ") + label).c_str(), "",
              a.secs > 0.0 ? b.secs / a.secs : 0.0, a.rss > 0 ? (double)b.rss / a.rss : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--slivers") return qembra_bench::sliversmain();
  char dir[] = "/tmp/qembra142_plc_bench.XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string stem = std::string(dir) + "/bumpysphere";
  if (!qembra_samples::writesample(qembra_samples::bumpysphere(kLevels), stem)) {
    std::fprintf(stderr, "cannot write %s\n", stem.c_str());
    return 1;
  }
  std::printf("%-24s %10s %12s %12s %14s %18s\n", "switches", "points", "tetrahedra", "wall",
              "peak RSS", "optimize share");
  for (const char* row : kRows) runrow(stem, INPUT_POLY, row, row);
  if (QEMBRA142_BENCH_CGAL) runrow(stem, INPUT_POLY, "cgal", "cgal");
  for (const receivedrow& r : kReceived) {
    const std::string file = std::string(QEMBRA142_BENCH_OUTSIDE "/") + r.name + ".off";
    const std::string label = std::string(r.name) + " " + r.switches;
    runrow(file, INPUT_OFF, r.switches, label.c_str());
  }
  std::remove((stem + ".node").c_str());
  std::remove((stem + ".poly").c_str());
  rmdir(dir);
  return 0;
}
