// Wall time and peak memory of whole PLC runs of 1.4.1 beside 1.4.2: a
// bumpy sphere of 20480 triangles meshed by each row's switches, and the
// intersection check (-d) of bumpy spheres of 5120, 20480 and 81920
// triangles. Each run happens in a child process of its own (so that its
// peak memory is its own) that reads the sphere's files as the driver
// does; each row runs both versions, best of three, and prints the points
// and tetrahedra made, the wall time, the child's peak resident size, its
// exit status and the 1.4.1/1.4.2 ratios of wall time and peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"
#include "qembrasamples/plcsamples.h"

namespace {

// Switches of the rows on the sphere of kLevels; the levels of the -d rows.
const char* const kRows[] = {"pQ", "pq1.414Q", "dQ"};
const int kLevels = 5;
const int kDetectLevels[] = {4, 5, 6};
const char* const kDetectRow = "dQ";

// In the child: reads the PLC with version Io, meshes it and reports the
// counts on its standard output; the integer thrown is its exit status.
template <class Io>
int versionchild(const std::string& stem, int kind, const char* switches,
                 void (*run)(const char*, Io*, Io*, Io*)) {
  Io in, out;
  in.initialize();
  out.initialize();
  int code = 0;
  try {
    if (!in.load_plc(stem.c_str(), kind)) throw 1;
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

// 1.4.2's run with no added points.
void run142(const char* switches, qembra_142::qembraio* in, qembra_142::qembraio* out,
            qembra_142::qembraio* bgmin) {
  qembra_142::tetrahedralize(switches, in, out, nullptr, bgmin);
}

int meshchild(const std::string& stem, const char* switches, int version) {
  if (version == 141) {
    return versionchild<qembra_141::qembraio>(stem, qembra_141::qembrabehavior::INPUTPOLY, switches,
                                              &qembra_141::tetrahedralize);
  }
  return versionchild<qembra_142::qembraio>(stem, qembra_142::INPUT_POLY, switches, &run142);
}

struct rowresult {
  long points = -1, tets = -1;
  double secs = 0.0;
  long rss = 0;
  int code = -1;
};

rowresult runchild(const std::string& stem, const char* switches, int version) {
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
    _exit(meshchild(stem, switches, version));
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
  // The loader's messages come first; the counts are the last line.
  const size_t last = said.find_last_of('\n', said.size() >= 2 ? said.size() - 2 : 0);
  std::sscanf(said.c_str() + (last == std::string::npos ? 0 : last + 1), "%ld %ld", &r.points,
              &r.tets);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The best of `runs` runs: the least wall time and the least peak memory.
rowresult bestof(int runs, const std::string& stem, const char* switches, int version) {
  rowresult best = runchild(stem, switches, version);
  for (int i = 1; i < runs; i++) {
    const rowresult r = runchild(stem, switches, version);
    const long rss = std::min(r.rss, best.rss);
    if (r.secs < best.secs) best = r;
    best.rss = rss;
  }
  return best;
}

void printrow(const std::string& label, const rowresult& r) {
  std::printf("%-28s %10ld %12ld %10.3f s %10ld KiB  exit %d\n", label.c_str(), r.points, r.tets,
              r.secs, r.rss, r.code);
}

// Both versions on the same run and their ratios.
void runrow(const std::string& stem, const char* switches, const std::string& label) {
  const rowresult a = bestof(3, stem, switches, 142);
  const rowresult b = bestof(3, stem, switches, 141);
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
