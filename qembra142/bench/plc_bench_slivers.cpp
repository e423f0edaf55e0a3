// The sliver mode of the whole-run benchmark: received surfaces with sharp
// features meshed by 1.4.2 with a radius-edge bound, with and without a
// volume bound, each beside the comparison library's mesher sized to the
// same number of tetrahedra. A row gives the tetrahedra, how many exceed
// ratio 1.414 and 2, the smallest dihedral angle, the worst ratio, the time
// of the meshing call alone and the child's peak memory (best of three
// runs); each pair ends in the ours/theirs ratios of time per tetrahedron
// and of memory, against the library's whole pipeline and against its
// refinement alone.
#include "qembra142/bench/plc_bench_slivers.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "qembra/bench/childrun.h"
#include "qembra142/bench/plc_bench_tally.h"
#include "qembra142/qembramesh.h"
#if QEMBRA142_BENCH_CGAL
#include "qembra142/bench/plc_bench_cgal.h"
#endif
#include "qembrasamples/plcsamples.h"

namespace qembra_bench {

namespace {

// The surfaces and the volume bound of their second row (the bounds the
// quality review measured: about 150,000 tetrahedra on pinion and rotor).
struct sliversurface {
  const char* name;
  const char* volume;
};
const sliversurface kSurfaces[] = {
    {"pinion", "1.326e-05"}, {"elephant", "8.392e-06"}, {"rotor", "1.21e-06"}};

std::string pathof(const char* name) {
  return std::string(QEMBRA142_BENCH_OUTSIDE "/") + name + ".off";
}

// In the child: 1.4.2 meshes the surface; the tally and the counts go to
// standard output.
int oursinchild(const std::string& file, const std::string& switches) {
  using Io = qembra_142::qembraio;
  return meshinchild<Io>(
      [&](Io& in) { return in.load_plc(file.c_str(), qembra_142::INPUT_OFF); },
      [&](Io* in, Io* out) {
        slivertally t;
        const auto start = std::chrono::steady_clock::now();
        qembra_142::tetrahedralize(switches.c_str(), in, out, nullptr, nullptr);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        t.meshsecs = took.count();
        const int corners = out->numberofcorners;
        for (int k = 0; k < out->numberoftetrahedra; k++) {
          const int* v = out->tetrahedronlist + k * corners;
          const double* p[4];
          for (int i = 0; i < 4; i++) p[i] = out->pointlist + 3 * (v[i] - out->firstnumber);
          t.add(p[0], p[1], p[2], p[3]);
        }
        t.print(stdout);
      });
}

struct sliverrun {
  childresult child;
  slivertally tally;
  bool ok = false;
};

sliverrun readrun(const childresult& r) {
  sliverrun s;
  s.child = r;
  s.ok = r.code == 0 && s.tally.read(r.said.c_str());
  return s;
}

// `runs` more runs of `child` folded into `best`: the least meshing time
// and the least peak memory (the counts are the same every run).
sliverrun bestrun(int runs, const std::function<int()>& child, sliverrun best = sliverrun()) {
  for (int k = 0; k < runs; k++) {
    sliverrun r = readrun(runchild(child));
    if (!r.ok) return r;
    if (!best.ok) {
      best = r;
      continue;
    }
    best.tally.meshsecs = std::min(best.tally.meshsecs, r.tally.meshsecs);
    best.child.rss = std::min(best.child.rss, r.child.rss);
  }
  return best;
}

void printrun(const std::string& label, const sliverrun& r) {
  const slivertally& t = r.tally;
  if (!r.ok) {
    std::printf("%-34s failed, exit %d\n", label.c_str(), r.child.code);
    return;
  }
  const double n = t.tets > 0 ? (double)t.tets : 1.0;
  std::printf("%-34s %9ld %8ld %6.2f%% %7ld %6.2f%% %11.4g %11.4g %8.3f %7.2f %9ld\n",
              label.c_str(), t.tets, t.over1414, 100.0 * t.over1414 / n, t.over2,
              100.0 * t.over2 / n, t.mindihedral, t.maxratio, t.meshsecs, 1e6 * t.meshsecs / n,
              r.child.rss);
}

#if QEMBRA142_BENCH_CGAL
double diagonalof(const qembra_samples::plcsample& s) {
  double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  for (const auto& p : s.plc.points) {
    for (int i = 0; i < 3; i++) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                   (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

// In the child: the comparison library meshes the surface with facet and
// cell size `size` x the box diagonal, facet distance 1e-3 x diagonal,
// facet angle 25, cell ratio 2 and, when `optimise`, perturbation and
// exudation.
int cgalinchild(const std::string& file, double size, bool optimise) {
  qembra_142::qembraio in;
  in.initialize();
  const bool loaded = in.load_plc(file.c_str(), qembra_142::INPUT_OFF);
  const qembra_samples::plcsample s = qembra_samples::sampleofio(in);
  in.deinitialize();
  if (!loaded) return 1;
  const double diagonal = diagonalof(s);
  qembra_142::bench::cgalcriteria c;
  c.facetsize = c.cellsize = size * diagonal;
  c.facetdistance = 1e-3 * diagonal;
  c.optimise = optimise;
  long points = 0, tets = 0;
  slivertally t;
  if (!qembra_142::bench::cgalmesh(s, c, &points, &tets, &t)) return 1;
  t.print(stdout);
  std::printf("%ld %ld\n", points, tets);
  std::fflush(stdout);
  return 0;
}

// The comparison run (optimised) whose tetrahedra come within 5% of
// `target`: the size is scaled by the cube root of the count's excess, at
// most four runs. Where the facet distance alone makes more tetrahedra
// than the target, the last run stays above it.
sliverrun cgal(const std::string& file, long target, double* size) {
  *size = 0.0097 * std::cbrt(148000.0 / (double)std::max(target, 1L));
  sliverrun r;
  for (int k = 0; k < 4; k++) {
    r = readrun(runchild([&] { return cgalinchild(file, *size, true); }));
    if (!r.ok || std::fabs((double)r.tally.tets / target - 1.0) <= 0.05 || k == 3) break;
    *size *= std::cbrt((double)r.tally.tets / target);
  }
  return r;
}

// ours/theirs time per tetrahedron and peak memory.
void printratios(const std::string& label, const sliverrun& a, const sliverrun& b) {
  if (!b.ok || b.tally.tets == 0 || a.tally.tets == 0 || b.tally.meshsecs <= 0.0) return;
  const double perours = a.tally.meshsecs / a.tally.tets;
  const double pertheirs = b.tally.meshsecs / b.tally.tets;
  std::printf("%-34s time per tetrahedron %.3fx, peak memory %.3fx\n", label.c_str(),
              perours / pertheirs, b.child.rss > 0 ? (double)a.child.rss / b.child.rss : 0.0);
}
#endif

void runpair(const sliversurface& surface, const std::string& switches) {
  const std::string file = pathof(surface.name);
  const std::string label = std::string(surface.name) + " " + switches;
  const sliverrun a = bestrun(3, [&] { return oursinchild(file, switches + "Q"); });
  printrun("1.4.2 " + label, a);
#if QEMBRA142_BENCH_CGAL
  if (!a.ok) return;
  double size = 0.0;
  // Each comparison row is a best of three as well.
  sliverrun b = cgal(file, a.tally.tets, &size);
  if (b.ok) b = bestrun(2, [&] { return cgalinchild(file, size, true); }, b);
  char name[64];
  std::snprintf(name, sizeof name, "cgal %s size %.5f", surface.name, size);
  printrun(name, b);
  // The same size without perturbation and exudation: the refinement alone.
  const sliverrun c = bestrun(3, [&] { return cgalinchild(file, size, false); });
  printrun(std::string(name) + " no opt", c);
  printratios("ours/cgal " + label, a, b);
  printratios("ours/cgal no opt " + label, a, c);
#endif
  std::fflush(stdout);
}

}  // namespace

int sliversmain() {
  std::printf("%-34s %9s %8s %7s %7s %7s %11s %11s %8s %7s %9s\n", "run", "tets", ">1.414", "",
              ">2", "", "min dihed", "max ratio", "mesh s", "us/tet", "RSS KiB");
  for (const sliversurface& s : kSurfaces) {
    runpair(s, "pq1.414");
    runpair(s, std::string("pq1.414a") + s.volume);
  }
  return 0;
}

}  // namespace qembra_bench
