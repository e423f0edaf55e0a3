// The point a facet's planar tests look from: a vertex of the
// tetrahedralization well off the facet's plane near one of its corners,
// or, when there is none, a new point at a fixed height above the facet.
#include <cmath>
#include <cstdio>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

// The corner of s with the smallest index (origin before destination
// before apex on a tie), s turned so that it is the origin.
qembramesh::face lowestcorner(const qembramesh& m, qembramesh::face s) {
  s.shver &= ~1;
  qembramesh::face best = s;
  for (int i = 0; i < 2; i++) {
    qembramesh::snextedge(s);
    if (m.pointmark(qembramesh::sorg(s)) < m.pointmark(qembramesh::sorg(best))) best = s;
  }
  return best;
}

}  // namespace

void qembramesh::getfacetabovepoint(face* facetsh) {
  abovecount++;
  face s = lowestcorner(*this, *facetsh);
  const point p = sorg(s);
  // The star of p within the facet; q and r span its plane with p.
  list shlist(sizeof(face), nullptr, 256, 128), ptlist(sizeof(point), nullptr, 256, 128);
  face apexed = s;
  sprevedge(apexed);  // p as the apex, as formstarpolygon wants it
  shlist.append(&apexed);
  formstarpolygon(p, &shlist, &ptlist);
  const point q = *static_cast<point*>(ptlist[0]);
  QEMBRA_MESH_ASSERT("qembra142/surface_above", vec::dist(p, q) > 0.0);
  double pq[3], pr[3];
  vec::sub(q, p, pq);
  point r = nullptr;
  double mincos = 1.0;
  for (int i = 1; i < ptlist.len(); i++) {
    point c = *static_cast<point*>(ptlist[i]);
    const double d = vec::dist(p, c);
    if (d <= 0.0) continue;
    vec::sub(c, p, pr);
    const double cosang = std::fabs(vec::dot(pq, pr) / (vec::len(pq) * d));
    if (cosang < mincos) {
      mincos = cosang;
      r = c;
    }
  }
  QEMBRA_MESH_ASSERT("qembra142/surface_above", r != nullptr && mincos < 1.0);

  point chosen = abovevertex(s, p, q, r);
  if (chosen != nullptr) {
    if (behavior->verbose > 1) {
      std::printf("    Chosen abovepoint %d for facet %d.\n", pointmark(chosen), shellmark(s));
    }
  } else {
    chosen = newabovepoint(p, q, r);
    if (behavior->verbose > 1) {
      std::printf("    Calculated abovepoint %d for facet %d.\n", pointmark(chosen),
                  shellmark(s));
    }
  }
  abovepoint = chosen;
  if (facetabovepoints != nullptr) facetabovepoints[shellmark(s)] = chosen;
}

// Whether c is a point of the facet being triangulated.
bool qembramesh::onfacet(point c) const {
  if (facetpoints == nullptr) return false;
  for (int i = 0; i < facetpoints->len(); i++) {
    if (*static_cast<point*>((*facetpoints)[i]) == c) return true;
  }
  return false;
}

// Among the corners of the tetrahedra around p that are no points of the
// facet, the one farthest off the plane p, q, r (by the orientation's
// magnitude) that is not coplanar with it; null when the mesh has no
// tetrahedra or every corner is coplanar.
qembramesh::point qembramesh::abovevertex(const face& facetsh, point p, point q, point r) {
  if (tetpool->livecount == 0) return nullptr;
  triface t = {dummytet, 0, 0};
  for (int side = 0; side < 2 && t.tet == dummytet; side++) {
    face sideh = {facetsh.sh, side};
    subfacetet(sideh, t);
  }
  const bool haslinks = pointlinkfirst < pointmarkerslot;
  if (t.tet == dummytet && haslinks) {
    tetrahedron rec = decodeptr(point2tet(p));
    if (rec != nullptr && rec != dummytet && !isdead(rec)) {
      triface c = {rec, 0, 0};
      if (findorg(&c, p)) t = c;
    }
  }
  if (t.tet == dummytet) {
    triface c = {dummytet, 0, 0};
    // A vertex found at p's place must be p itself (not a copy of it).
    if (locate(p, &c) != ONVERTEX || !findorg(&c, p)) return nullptr;
    if (haslinks) setpoint2tet(p, encode(c.tet, 0));
    t = c;
  }
  list tetlist(sizeof(triface), nullptr, 256, 128), ptlist(sizeof(point), nullptr, 256, 128);
  t.ver = 0;
  tetlist.append(&t);
  formstarpolyhedron(p, &tetlist, &ptlist, true);
  const double eps = 100.0 * behavior->coplanartolerance;
  point best = nullptr;
  double largest = 0.0;
  for (int i = 0; i < ptlist.len(); i++) {
    point c = *static_cast<point*>(ptlist[i]);
    if (onfacet(c)) continue;
    const double o = orient3d(p, q, r, c);
    const double a = std::fabs(o);
    if (a > largest && !iscoplanar(p, q, r, c, o, eps)) {
      largest = a;
      best = c;
    }
  }
  return largest > 0.0 ? best : nullptr;
}

// A new unused point above p along the facet's normal, at the mean half
// extent of the bounding box.
qembramesh::point qembramesh::newabovepoint(point p, point q, point r) {
  double n[3], pq[3], pr[3];
  vec::sub(q, p, pq);
  vec::sub(r, p, pr);
  vec::cross(pq, pr, n);
  const double l = vec::len(n);
  if (l > 0.0) {
    for (double& x : n) x /= l;
  }
  const double h = ((xmax - xmin) / 2.0 + (ymax - ymin) / 2.0 + (zmax - zmin) / 2.0) / 3.0;
  point a;
  makepoint(&a);
  for (int i = 0; i < 3; i++) a[i] = p[i] + h * n[i];
  unusedcount++;
  return a;
}

void qembramesh::useabovepoint(const face& s) {
  point a = facetabovepoints != nullptr ? facetabovepoints[shellmark(s)] : nullptr;
  if (a == nullptr) {
    face f = s;
    getfacetabovepoint(&f);
  } else {
    abovepoint = a;
  }
}

}  // namespace QEMBRA_NS
