// Gluing of segments before the coarsening: two segments that meet alone
// and in a straight line at a vertex become one, so that the vertex can
// go as an inner point of a segment.
#include <cmath>
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
double length(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Whether a, v and w lie on a line within the tolerance, seen from a.
bool straight(const double* a, const double* v, const double* w, double tol, double diagonal) {
  const double av = length(a, v), aw = length(a, w);
  if (av < tol * diagonal || aw < tol * diagonal) return true;
  double dot = 0.0;
  for (int i = 0; i < 3; i++) dot += (v[i] - a[i]) * (w[i] - a[i]);
  return 1.0 - std::fabs(dot / (av * aw)) <= tol;
}
}  // namespace

void qembramesh::gluesegments() {
  incidencemap map;
  makesegmentmap(map.start, map.items);
  const int base = input->firstnumber;
  const double tol = behavior->coplanartolerance;
  for (shellface sh : liverecords(subsegpool, false)) {
    // Word 1 links the neighbour at the destination (slot 4), word 2 the
    // one at the origin (slot 3).
    for (int word = 1; word <= 2; word++) {
      const point v = sh[word == 1 ? 4 : 3];
      const shellface n = shellword(sh, word).sh;
      if (n != dummysh && n < sh) continue;  // this joint was seen from n
      const int row = pointmark(v) - base;
      if (map.start[row + 1] - map.start[row] != 2) continue;
      shellface other = map.items[map.start[row]];
      if (other == sh) other = map.items[map.start[row] + 1];
      if (n == other) continue;  // one segment already
      const point a = sh[word == 1 ? 3 : 4];
      const int otherword = other[3] == v ? 2 : 1;
      const point far = other[otherword == 2 ? 4 : 3];
      if (!straight(a, v, far, tol, diagonal)) continue;
      setshellword(sh, word, face{other, 0});
      setshellword(other, otherword, face{sh, 0});
      if (behavior->verbose > 1) {
        std::printf("  Glue two insegs (%d, %d) at %d.\n", pointmark(a), pointmark(far),
                    pointmark(v));
      }
    }
  }
}

}  // namespace QEMBRA_NS
