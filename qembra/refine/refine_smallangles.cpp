// Small input angles between segments: the far ends of every segment,
// the split point of a subsegment on the shell of an encroaching point
// that lies on a segment meeting it at a needle's angle, and the test that
// leaves a bad tetrahedron whose shortest edge spans such an angle from
// shell to shell.
//
// Two segments that meet at a vertex v at a fraction of a degree (the
// long edges of a needle triangle) lie within each other's diametral
// spheres along their whole length: a midpoint split of one encroaches
// the other, whose midpoint split encroaches back, down to the gap between
// them, and the volume is then graded out from there. Splitting instead
// at the encroaching point's distance from v (on its shell around v) gives
// pairs of points at equal distances from v, which do not encroach each
// other's subsegments, and the cascade ends. The tetrahedra across such a
// pair keep the pair's short edge and a circumradius of the subsegments'
// length: no split there can bring them under the radius-edge bound, so
// they are left, and counted at -V.
//
// Only needles take this rule. At an angle a (radians) the midpoint splits
// stop where the gap r * a is half a subsegment, so they put about 1 / a
// points on the two segments in each halving of the distance r from v:
// eighty at 0.7 degrees, tens of thousands for the slivers of a CAD
// export. Above that the cascade is short and the protected-vertex rule
// grades the corner with far better tetrahedra: machined parts whose
// curved faces are fans of triangles with corners of one or two degrees
// (a gear's flanks) lost a fifth of their tetrahedra and kept twice the
// share above the bound when every corner under the sharp-segment angle
// took the shell rule.
#include <cmath>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// How far two points may differ in their distance from the shared vertex
// and still lie on one shell (a share of the nearer distance).
const double shelltolerance = 0.01;
// How near a shell point may come to an end of the subsegment it splits
// (a share of the subsegment's length); nearer, the middle is taken.
const double shellclearance = 0.01;
// The largest angle between two segments, in degrees, that the rule takes
// as a needle's (see above).
const double needleangle = 0.7;

}  // namespace

// The far ends of each chain of subsegments, by their marker: a marker
// whose subsegments do not make one chain with two ends names none.
void qembramesh::collectsegmentfarends() {
  cossmallangle = std::cos(needleangle * M_PI / 180.0);
  segmentfarends.clear();
  std::vector<int> ends;
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    const int mark = shellmark(face{g, 0});
    if (mark < 0) continue;
    if ((size_t)mark >= segmentfarends.size()) {
      segmentfarends.resize(mark + 1, {nullptr, nullptr});
      ends.resize(mark + 1, 0);
    }
    // Word 2 continues the chain beyond the first corner, word 1 beyond
    // the second.
    for (int side = 0; side < 2; side++) {
      if (decodeptr(g[side == 0 ? 2 : 1]) != dummysh) continue;
      if (ends[mark] < 2) segmentfarends[mark][ends[mark]] = g[side == 0 ? 3 : 4];
      ends[mark]++;
    }
  }
  for (size_t k = 0; k < segmentfarends.size(); k++) {
    if (ends[k] != 2 || segmentfarends[k][0] == segmentfarends[k][1]) {
      segmentfarends[k] = {nullptr, nullptr};
    }
  }
}

// The far ends of the segment an interior segment vertex was made on.
bool qembramesh::farendsof(point p, point* a, point* b) const {
  if (pointtype(p) != SEGSTEINERPOINT) return false;
  double* link = point2sh(p);
  if (link == nullptr) return false;
  const shellface g = decodeptr(link);
  if (g == nullptr || g == dummysh || isdeadshell(g)) return false;
  return farendsofseg(face{g, 0}, a, b);
}

bool qembramesh::farendsofseg(const face& seg, point* a, point* b) const {
  const int mark = shellmark(seg);
  if (mark < 0 || (size_t)mark >= segmentfarends.size()) return false;
  *a = segmentfarends[mark][0];
  *b = segmentfarends[mark][1];
  return *a != nullptr;
}

// Whether segments (a1, a2) and (b1, b2), not the same, share an end v at
// which they meet at a needle's angle; v and the far end w of the first.
// Segments closer than the tolerance of point location on a segment (100
// times -T, as a share of the distance from v) lie a hair apart: a point
// of one counts as on the other, and pairs of points on one shell would
// stand where either segment's points are looked for.
bool qembramesh::needlecorner(point a1, point a2, point b1, point b2, point* v, point* w) const {
  if ((a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1)) return false;
  point u = nullptr;
  for (int k = 0; k < 2 && u == nullptr; k++) {
    const point shared = k == 0 ? a1 : a2;
    if (shared != b1 && shared != b2) continue;
    *v = shared;
    *w = k == 0 ? a2 : a1;
    u = shared == b1 ? b2 : b1;
  }
  if (u == nullptr) return false;
  double s[3], t[3], c[3];
  vec::sub(*w, *v, s);
  vec::sub(u, *v, t);
  vec::cross(s, t, c);
  const double lengths = vec::len(s) * vec::len(t);
  return vec::dot(s, t) > cossmallangle * lengths &&
         vec::len(c) > 100.0 * behavior->coplanartolerance * lengths;
}

// Whether p lies on the line through v and w, within the coplanar
// tolerance.
bool qembramesh::online(point p, point v, point w) const {
  double s[3], t[3], c[3];
  vec::sub(p, v, s);
  vec::sub(w, v, t);
  vec::cross(s, t, c);
  return vec::len(c) <= behavior->coplanartolerance * vec::len(s) * vec::len(t);
}

// The split point of seg on the shell of its encroaching point x around
// the end v its segment shares with x's segment at a needle's angle; false
// (newpt untouched) when x is not such a point or the shell point would
// fall outside seg or next to one of its ends.
bool qembramesh::shellsplitpoint(face seg, point x, point newpt) {
  point a1, a2, b1, b2, v, w;
  if (x == nullptr || !farendsofseg(seg, &a1, &a2) || !farendsof(x, &b1, &b2)) return false;
  if (!needlecorner(a1, a2, b1, b2, &v, &w)) return false;
  // A chain of subsegments through a bend has no one line to put the
  // point on.
  if (!online(sorg(seg), v, w) || !online(sdest(seg), v, w)) return false;
  const double t = vec::dist(x, v) / vec::dist(w, v);
  double p[3];
  for (int k = 0; k < 3; k++) p[k] = v[k] + t * (w[k] - v[k]);
  const double L = vec::dist(sorg(seg), sdest(seg));
  const double d1 = vec::dist(p, sorg(seg)), d2 = vec::dist(p, sdest(seg));
  if (!(d1 > shellclearance * L && d2 > shellclearance * L && d1 < L && d2 < L)) return false;
  for (int k = 0; k < 3; k++) newpt[k] = p[k];
  return true;
}

// Without -D (whose rules place the split point by the encroaching point
// themselves), a subsegment encroached by a point of a segment that meets
// its own at a needle's angle is split on that point's shell.
bool qembramesh::onsmallangleshell(face seg, point newpt) {
  if (behavior->dlevel > 0 || segmentfarends.empty()) return false;
  point x = nullptr;
  face s = seg;
  checkseg4encroach(&s, nullptr, &x, false);
  return shellsplitpoint(seg, x, newpt);
}

// Whether the edge p-q joins two segments that meet at a needle's angle, p
// and q on one shell around their shared end.
bool qembramesh::acrosssmallangle(point p, point q) const {
  if (segmentfarends.empty()) return false;
  point a1, a2, b1, b2, v, w;
  if (!farendsof(p, &a1, &a2) || !farendsof(q, &b1, &b2)) return false;
  if (!needlecorner(a1, a2, b1, b2, &v, &w)) return false;
  const double dp = vec::dist(p, v), dq = vec::dist(q, v);
  return std::fabs(dp - dq) <= shelltolerance * std::fmin(dp, dq);
}

// The corners of t's shortest edge, found as the quality test finds it.
void qembramesh::shortestedge(const tetrahedron t, point* p, point* q) {
  point c[4];
  for (int i = 0; i < 4; i++) c[i] = tetcorner(t, i);
  double elen[6];
  const int shortest = edgelengths(c, elen);
  *p = c[tetedges[shortest][0]];
  *q = c[tetedges[shortest][1]];
}

}  // namespace QEMBRA_NS
