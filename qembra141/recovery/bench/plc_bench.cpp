// Wall time and peak memory of whole PLC runs of 1.4.1 beside 1.4.2: a
// bumpy sphere of 20480 triangles meshed by each row's switches, and the
// intersection check (-d) of bumpy spheres of 5120, 20480 and 81920
// triangles. Each run happens in a child process of its own (so that its
// peak memory is its own) that reads the sphere's files as the driver
// does; each row runs both versions, best of three, and prints the points
// and tetrahedra made, the wall time, the child's peak resident size, its
// exit status and the 1.4.1/1.4.2 ratios of wall time and peak memory.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qembra/bench/childrun.h"
#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"
#include "qembrasamples/plcsamples.h"

namespace {

// Switches of the rows on the sphere of kLevels; the levels of the -d rows.
const char* const kRows[] = {"pQ", "pq1.414Q", "dQ"};
const int kLevels = 5;
const int kDetectLevels[] = {4, 5, 6};
const char* const kDetectRow = "dQ";

using qembra_bench::childresult;

// 1.4.2's run with no added points.
void run142(const char* switches, qembra_142::qembraio* in, qembra_142::qembraio* out,
            qembra_142::qembraio* bgmin) {
  qembra_142::tetrahedralize(switches, in, out, nullptr, bgmin);
}

// In the child: reads the PLC as the driver does and meshes it with
// `version`; the integer thrown is its exit status.
int meshchild(const std::string& stem, const char* switches, int version) {
  if (version == 141) {
    using io = qembra_141::qembraio;
    return qembra_bench::meshinchild<io>(
        [&](io& in) { return in.load_plc(stem.c_str(), qembra_141::qembrabehavior::INPUTPOLY); },
        [&](io* in, io* out) { qembra_141::tetrahedralize(switches, in, out, nullptr); });
  }
  using io = qembra_142::qembraio;
  return qembra_bench::meshinchild<io>(
      [&](io& in) { return in.load_plc(stem.c_str(), qembra_142::INPUT_POLY); },
      [&](io* in, io* out) { run142(switches, in, out, nullptr); });
}

childresult bestof(int runs, const std::string& stem, const char* switches, int version) {
  return qembra_bench::bestof(runs, [&] { return meshchild(stem, switches, version); });
}

void printrow(const std::string& label, const childresult& r) {
  std::printf("%-28s %10ld %12ld %10.3f s %10ld KiB  exit %d\n", label.c_str(), r.points, r.tets,
              r.secs, r.rss, r.code);
}

// Both versions on the same run and their ratios.
void runrow(const std::string& stem, const char* switches, const std::string& label) {
  const childresult a = bestof(3, stem, switches, 142);
  const childresult b = bestof(3, stem, switches, 141);
  printrow("1.4.2 " + label, a);
  printrow("1.4.1 " + label, b);
  std::printf("%-28s %34s %6.3fx %13.3fx\n", ("1.4.1/1.4.2 " + label).c_str(), "",
              a.secs > 0.0 ? b.secs / a.secs : 0.0, a.rss > 0 ? (double)b.rss / a.rss : 0.0);
}

std::string spherestem(const std::string& dir, int levels) {
  return dir + "/bumpysphere" + std::to_string(20 << (2 * levels));
}

}  // namespace

int main() {
  char dir[] = "/tmp/qembra141_plc_bench.XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::vector<std::string> written;
  for (int levels : kDetectLevels) {
    const std::string stem = spherestem(dir, levels);
    if (!qembra_samples::writesample(qembra_samples::bumpysphere(levels), stem)) {
      std::fprintf(stderr, "cannot write %s\n", stem.c_str());
      return 1;
    }
    written.push_back(stem);
  }
  std::printf("%-28s %10s %12s %12s %14s\n", "switches", "points", "tetrahedra", "wall",
              "peak RSS");
  const std::string sphere = spherestem(dir, kLevels);
  for (const char* row : kRows) {
    runrow(sphere, row, std::string(row) + " " + std::to_string(20 << (2 * kLevels)));
  }
  for (int levels : kDetectLevels) {
    if (levels == kLevels) continue;  // measured above
    runrow(spherestem(dir, levels), kDetectRow,
           std::string(kDetectRow) + " " + std::to_string(20 << (2 * levels)));
  }
  for (const std::string& stem : written) {
    std::remove((stem + ".node").c_str());
    std::remove((stem + ".poly").c_str());
  }
  rmdir(dir);
  return 0;
}
