// Sharp loose segments: a segment that bounds no facet (a two-point facet)
// has no ring of subfaces to measure, yet where it ends on the boundary it
// may meet a facet or another segment at a small angle. The diametral
// balls of the subfaces and subsegments there then hold points of the
// loose segment, and each split brings the next one nearer the shared
// vertex without end (a cube's diagonal meets its faces at 35 degrees).
// Such a segment is sharp: its vertices get sizes that refuse the points
// that would go on.
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::point point;
typedef qembramesh::shellface shellface;

// The unit vector from p towards q.
void unitfrom(const double* p, const double* q, double* u) {
  vec::sub(q, p, u);
  const double l = vec::len(u);
  for (int k = 0; k < 3; k++) u[k] /= l;
}

double angleof(const double* u, const double* w) {
  return std::acos(vec::clampcos(vec::dot(u, w) / (vec::len(u) * vec::len(w))));
}

// The smallest angle between the ray from p along the unit vector u and
// the corner of triangle (p, q, r) at p: to the triangle's plane when the
// ray's shadow on it falls inside the corner, else to the nearer side.
double raytocorner(const double* u, const double* p, const double* q, const double* r) {
  double pq[3], pr[3], n[3];
  vec::sub(q, p, pq);
  vec::sub(r, p, pr);
  vec::cross(pq, pr, n);
  const double nn = vec::len(n);
  const double sides = std::fmin(angleof(u, pq), angleof(u, pr));
  if (!(nn > 0.0)) return sides;
  const double h = vec::dot(u, n) / nn;
  double w[3], a[3], b[3];
  for (int k = 0; k < 3; k++) w[k] = u[k] - h * n[k] / nn;
  vec::cross(pq, w, a);
  vec::cross(w, pr, b);
  const bool inside = vec::dot(a, n) >= 0.0 && vec::dot(b, n) >= 0.0;
  return inside ? std::asin(std::fmin(1.0, std::fabs(h))) : sides;
}

// One end of a loose chain: its end record, the end point and the unit
// direction into the segment.
struct looseend {
  shellface g;
  point p;
  double u[3];
};

// The ends of the loose chains, by their end points.
std::unordered_multimap<point, looseend> looseends(qembramesh& m) {
  std::unordered_multimap<point, looseend> ends;
  m.subsegpool->traversalinit();
  while (shellface g = m.shellfacetraverse(m.subsegpool)) {
    if (qembramesh::shellword(g, 0).sh != m.dummysh) continue;
    // Word 2 continues the chain beyond the first corner, word 1 beyond
    // the second.
    for (int side = 0; side < 2; side++) {
      if (qembramesh::decodeptr(g[side == 0 ? 2 : 1]) != m.dummysh) continue;
      looseend e;
      e.g = g;
      e.p = g[side == 0 ? 3 : 4];
      unitfrom(e.p, g[side == 0 ? 4 : 3], e.u);
      ends.emplace(e.p, e);
    }
  }
  return ends;
}

}  // namespace

int qembramesh::markloosesharp(double angle) {
  std::unordered_multimap<point, looseend> ends = looseends(*this);
  if (ends.empty()) return 0;
  std::vector<const looseend*> sharp;
  auto meet = [&](point p, const std::function<double(const looseend&)>& between) {
    const auto range = ends.equal_range(p);
    for (auto it = range.first; it != range.second; ++it) {
      if (between(it->second) < angle) sharp.push_back(&it->second);
    }
  };
  subfacepool->traversalinit();
  while (shellface s = shellfacetraverse(subfacepool)) {
    for (int k = 0; k < 3; k++) {
      const point p = s[3 + k], q = s[3 + (k + 1) % 3], r = s[3 + (k + 2) % 3];
      meet(p, [&](const looseend& e) { return raytocorner(e.u, p, q, r); });
    }
  }
  subsegpool->traversalinit();
  while (shellface g = shellfacetraverse(subsegpool)) {
    for (int k = 0; k < 2; k++) {
      const point p = g[3 + k], q = g[4 - k];
      meet(p, [&](const looseend& e) {
        double w[3];
        vec::sub(q, p, w);
        return e.g == g ? 4.0 : angleof(e.u, w);
      });
    }
  }
  int count = 0;
  for (const looseend* e : sharp) {
    if (shelltype(face{e->g, 0}) == SHARP) continue;
    marksegmentsharp(e->g, e->g[3] == e->p ? e->g[4] : e->g[3]);
    count++;
  }
  return count;
}

}  // namespace QEMBRA_NS
