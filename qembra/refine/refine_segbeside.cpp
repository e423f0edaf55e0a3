// A segment inside the volume just beside a facet, closer to it than its
// length by far: each split point of the segment encroaches the subfaces
// under it and their centres encroach the pieces back, down to the gap
// along the whole segment. Such a segment is a small local feature: its
// pieces are kept once short for its length, the subface centres that
// would encroach them are refused, and the bad tetrahedra between the two
// stay, while refinement away from the segment meets the bound.
#include <algorithm>
#include <cmath>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembra_ns.h"
#include QEMBRA_MESH_H

namespace QEMBRA_NS {

namespace {

// A segment is beyond reach when it is longer than this many gaps: a
// segment 7.8 long 1e-4 under a box's top (78,000 gaps) meets the bound
// with 1.3 million tetrahedra in half a minute, one 5.7 long 3e-4 above a
// box face (19,000 gaps) all but a hundred beside it with 660,000; 1e-5
// beside a facet (780,000 gaps) the cascade made 160,000 points within a
// few hundredths of the segment and stopped the whole run with a million
// tetrahedra above the bound.
const double besidereachgaps = 262144.0;
// A piece shorter than the segment cut into this many is kept: the
// cascade beside it stops at that size, and the bad tetrahedra it leaves
// lie that close to the segment.
const double besidekeptpieces = 64.0;
// Bad tetrahedra whose centres lie within this many kept piece lengths of
// the segment are left as they are.
const double besidenearfactor = 2.0;

double planedistance(const qembramesh::innerfacet& f, const double* p) {
  return vec::dot(f.normal, p) - f.offset;
}

// The distance from p to the segment ab.
double segmentdistance(const double* a, const double* b, const double* p) {
  double u[3], w[3], q[3];
  vec::sub(b, a, u);
  vec::sub(p, a, w);
  const double uu = vec::dot(u, u);
  const double s = uu > 0.0 ? std::clamp(vec::dot(w, u) / uu, 0.0, 1.0) : 0.0;
  for (int k = 0; k < 3; k++) q[k] = a[k] + s * u[k];
  return vec::dist(p, q);
}

// The length of the stretch of ab over the box round f's corners grown by
// `margin` (0 where ab misses it).
double lengthoverfacet(const qembramesh::innerfacet& f, const double* a, const double* b,
                       double margin) {
  double t0 = 0.0, t1 = 1.0;
  for (int k = 0; k < 3; k++) {
    const double lo = f.low[k] - margin, hi = f.high[k] + margin, d = b[k] - a[k];
    if (d == 0.0) {
      if (a[k] < lo || a[k] > hi) return 0.0;
      continue;
    }
    const double s0 = (lo - a[k]) / d, s1 = (hi - a[k]) / d;
    t0 = std::max(t0, std::min(s0, s1));
    t1 = std::min(t1, std::max(s0, s1));
  }
  return t1 > t0 ? (t1 - t0) * vec::dist(a, b) : 0.0;
}

}  // namespace

// Each segment inside the volume by its marker: its ends (the extreme ends
// of its pieces along it) and its length; then the planar facet it lies
// beside beyond reach, its ends on one side of the facet's plane, the
// stretch of it over the facet far longer than the gap.
void qembramesh::collectbesidesegs() {
  besidesegs.clear();
  std::vector<besideseg> bymark;
  subsegpool->traversalinit();
  while (shellface sh = shellfacetraverse(subsegpool)) {
    if (shellword(sh, 0).sh != dummysh) continue;
    const face g{sh, 0};
    const int mark = shellmark(g);
    if (mark < 0) continue;
    if ((size_t)mark >= bymark.size()) bymark.resize((size_t)mark + 1);
    besideseg& b = bymark[(size_t)mark];
    const point e[2] = {sorg(g), sdest(g)};
    if (b.length == 0.0) {
      for (int k = 0; k < 3; k++) {
        b.a[k] = e[0][k];
        b.b[k] = e[1][k];
      }
    } else {
      double u[3];
      vec::sub(b.b, b.a, u);
      for (point c : e) {
        double w[3];
        vec::sub(c, b.a, w);
        const double s = vec::dot(w, u);
        if (s < 0.0) {
          for (int k = 0; k < 3; k++) b.a[k] = c[k];
          vec::sub(b.b, b.a, u);
        } else if (s > vec::dot(u, u)) {
          for (int k = 0; k < 3; k++) b.b[k] = c[k];
          vec::sub(b.b, b.a, u);
        }
      }
    }
    b.length += vec::dist(e[0], e[1]);
    b.mark = mark;
  }
  for (besideseg& b : bymark) {
    if (!(b.length > 0.0)) continue;
    for (size_t i = 0; i < innerfacets.size(); i++) {
      // Only an inner facet: a segment a hair inside a box's face or edge
      // is meshed down to the gap as before (kept pieces there left the
      // mesh of a segment 1e-5 from a box edge to a refinement under -r
      // that did not end).
      const innerfacet& f = innerfacets[i];
      if (!f.planed || !f.inner) continue;
      const double da = planedistance(f, b.a), db = planedistance(f, b.b);
      if (!(da * db > 0.0)) continue;
      const double gap = std::max(std::fabs(da), std::fabs(db));
      // The stretch over the facet counts: a segment crossing over the
      // facet and beyond its edges cascades there as one that ends over it.
      if (!(lengthoverfacet(f, b.a, b.b, gap) > besidereachgaps * gap)) continue;
      b.facet = (int)i;
      b.gap = gap;
      besidesegs.push_back(b);
      break;
    }
  }
}

// The segment beside a facet beyond reach that g is a piece of, if any.
const qembramesh::besideseg* qembramesh::besideof(const face& g) const {
  if (besidesegs.empty() || shellword(g.sh, 0).sh != dummysh) return nullptr;
  const int mark = shellmark(g);
  for (const besideseg& b : besidesegs) {
    if (b.mark == mark) return &b;
  }
  return nullptr;
}

// Whether g is a piece of such a segment short enough to be kept: its
// splits would only go on down to the gap.
bool qembramesh::keptbeside(const face& g) const {
  const besideseg* b = besideof(g);
  return b != nullptr && vec::dist(sorg(g), sdest(g)) * besidekeptpieces < b->length;
}

// Whether p, a split point of s, encroaches a kept piece of a segment
// beside s's facet on the cavity's boundary.
bool qembramesh::besideencroached(point p, const face& s, int n, list** ceillists) {
  if (besidesegs.empty()) return false;
  const int facet = shellmark(s);
  bool any = false;
  for (const besideseg& b : besidesegs) any = any || b.facet == facet;
  if (!any) return false;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      triface h = *static_cast<triface*>((*ceillists[i])[j]);
      for (h.ver = 0; h.ver < 6; h.ver += 2) {
        triface e = h;
        face g;
        tsspivot(&e, &g);
        if (g.sh == dummysh || !keptbeside(g) || besideof(g)->facet != facet) continue;
        double mid[3];
        for (int k = 0; k < 3; k++) mid[k] = 0.5 * (sorg(g)[k] + sdest(g)[k]);
        if (insphereof(mid, 0.5 * vec::dist(sorg(g), sdest(g)), p)) return true;
      }
    }
  }
  return false;
}

// Whether t lies beside such a segment: its centre within a few kept
// piece lengths of it, or its corners all on the segment or on the
// facet's plane, some on each (the flat tetrahedra across the gap).
bool qembramesh::leftbeside(const tetrahedron t, const double* c) const {
  for (const besideseg& b : besidesegs) {
    const double kept = b.length / besidekeptpieces;
    if (c != nullptr && segmentdistance(b.a, b.b, c) <= besidenearfactor * kept) return true;
    const innerfacet& f = innerfacets[(size_t)b.facet];
    const double tolerance = 1e-2 * b.gap;
    int onseg = 0, onfacet = 0;
    for (int i = 0; i < 4; i++) {
      const point p = tetcorner(t, i);
      if (segmentdistance(b.a, b.b, p) <= tolerance) {
        onseg++;
      } else if (std::fabs(planedistance(f, p)) <= tolerance) {
        onfacet++;
      }
    }
    if (onseg > 0 && onfacet > 0 && onseg + onfacet == 4) return true;
  }
  return false;
}

}  // namespace QEMBRA_NS
