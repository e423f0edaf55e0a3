// The quality figures of a finished mesh, counted with the generator's own
// circumsphere and dihedral-angle routines.
#include "qembra142/bench/plc_bench_tally.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qembra/geometry/geometry.h"

namespace qembra_bench {

namespace {
const char kTag[] = "slivertally";

double distance(const double* p, const double* q) {
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                   (p[2] - q[2]) * (p[2] - q[2]));
}

double shortestedge(const double* const* p) {
  double least = distance(p[0], p[1]);
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) least = std::min(least, distance(p[i], p[j]));
  }
  return least;
}
}  // namespace

void slivertally::add(const double* a, const double* b, const double* c, const double* d) {
  const double* p[4] = {a, b, c, d};
  tets++;
  double cent[3], radius = 0.0;
  // A flat tetrahedron has no circumsphere and its normals vanish, so its
  // dihedral angles would read 90 degrees: it counts as angle 0, ratio
  // infinite.
  if (!qembra_142::circumsphere(a, b, c, d, cent, &radius)) {
    over1414++;
    over2++;
    mindihedral = 0.0;
    maxratio = HUGE_VAL;
    return;
  }
  const double edge = shortestedge(p);
  const double ratio = edge > 0.0 ? radius / edge : HUGE_VAL;
  over1414 += ratio > 1.414;
  over2 += ratio > 2.0;
  maxratio = std::max(maxratio, ratio);
  double cosmind = 0.0;
  qembra_142::tetalldihedral(a, b, c, d, nullptr, nullptr, &cosmind);
  const double angle = std::acos(std::max(-1.0, std::min(1.0, cosmind))) * 180.0 / M_PI;
  mindihedral = std::min(mindihedral, angle);
}

void slivertally::print(FILE* to) const {
  std::fprintf(to, "%s %ld %ld %ld %.6g %.6g %.6f\n", kTag, tets, over1414, over2, mindihedral,
               maxratio, meshsecs);
}

bool slivertally::read(const char* said) {
  const char* at = std::strstr(said, kTag);
  if (at == nullptr) return false;
  return std::sscanf(at + std::strlen(kTag), "%ld %ld %ld %lf %lf %lf", &tets, &over1414, &over2,
                     &mindihedral, &maxratio, &meshsecs) == 6;
}

}  // namespace qembra_bench
