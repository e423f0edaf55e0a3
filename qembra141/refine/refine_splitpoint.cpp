// The point at which a subsegment between two endpoints is split: its
// midpoint, or, next to an acute corner with a reference point, a point
// on a sphere about the corner (rule 2) or nearer to it (rule 3), moved by a
// small random amount so that split points of neighbouring segments do
// not meet on a common sphere.
#include <cmath>
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
double distance(const double* a, const double* b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}
}  // namespace

void qembramesh::getsplitpoint(point e1, point e2, point refpt, point newpt) {
  const bool acute1 = pointtype(e1) == ACUTE_CORNER;
  const bool acute2 = pointtype(e2) == ACUTE_CORNER;
  if (refpt == nullptr || acute1 == acute2) {
    for (int k = 0; k < 3; k++) newpt[k] = 0.5 * (e1[k] + e2[k]);
    return;
  }
  const point e = acute1 ? e1 : e2, f = acute1 ? e2 : e1;
  const double L = distance(e, f), r = distance(refpt, e);
  double t = r / L;
  for (int k = 0; k < 3; k++) newpt[k] = e[k] + t * (f[k] - e[k]);
  const double d = distance(newpt, refpt);
  const bool verbose = behavior->verbose > 1;
  if (d > L - r) {
    t = (r - d > r / 2.0) ? (r - d) / L : (r / 2.0) / L;
    for (int k = 0; k < 3; k++) newpt[k] = e[k] + t * (f[k] - e[k]);
    if (verbose) std::printf("    Found by rule-3:");
    r3count++;
  } else {
    if (verbose) std::printf("    Found by rule-2:");
    r2count++;
  }
  if (verbose) std::printf(" center %d, split = %.12g.\n", pointmark(e), t);

  const double shift = randgenerator(distance(refpt, newpt) * behavior->splittol);
  const double fromcorner = distance(newpt, e);
  // A reference point on the corner leaves no direction to move in.
  if (fromcorner == 0.0) return;
  const double scale = 1.0 + shift / fromcorner;
  for (int k = 0; k < 3; k++) newpt[k] = e[k] + (newpt[k] - e[k]) * scale;
}

}  // namespace qembra_141
