// The size map of -m: every point's sizes interpolated from the background
// mesh in breadth-first order over the tetrahedra, one point's sizes from
// the background tetrahedron holding it, and the size of a new point.
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::interpolatesizemap() {
  if (behavior->verbose) std::printf("  Interpolating size map.\n");
  // A point is reached from several tetrahedra; the flags let only the
  // first one interpolate it. Indices start at the input's first number.
  long top = 0;
  pointpool->traversalinit();
  while (point p = pointtraverse()) top = pointmark(p) > top ? pointmark(p) : top;
  std::vector<char> done((size_t)top + 2, 0);
  long scount = 0;
  // Neighbours walk after each other, so each search starts next to its
  // target.
  list walk((int)sizeof(triface), nullptr, 1024, 128);
  tetpool->traversalinit();
  while (tetrahedron seed = tetrahedrontraverse()) {
    triface s;
    s.tet = seed;
    if (infected(s)) continue;
    infect(s);
    walk.clear();
    walk.append(&s);
    for (int i = 0; i < 4; i++) interpolatefrombgm(tetcorner(seed, i), &scount);
    for (int i = 0; i < walk.len(); i++) {
      triface cur = *static_cast<triface*>(walk[i]);
      for (cur.loc = 0; cur.loc < 4; cur.loc++) {
        triface n;
        tetneighbor(cur, n);
        if (n.tet == dummytet || infected(n)) continue;
        const point q = oppo(n);
        char& flag = done[(size_t)pointmark(q)];
        if (!flag) {
          interpolatefrombgm(q, &scount);
          flag = 1;
        }
        infect(n);
        walk.append(&n);
      }
    }
  }
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    triface h;
    h.tet = t;
    QEMBRA_MESH_ASSERT_IN("qembra142/refine/refine_sizemap", infected(h));
    uninfect(h);
  }
}

// The search for pt in the background mesh starts at its link when that
// names a live tetrahedron, else at the background mesh's most recent one.
qembramesh::triface qembramesh::bgmsearchstart(point pt) const {
  triface t = bgm->recenttet;
  if (!hasbgmlink()) return t;
  double* w = point2bgmtet(pt);
  if (w == nullptr) return t;
  triface linked;
  linked.tet = decodeptr(w);
  linked.loc = lowbits(w, 3);
  if (isdead(linked.tet)) return t;
  return linked;
}

void qembramesh::interpolatefrombgm(point pt, long* scount) {
  triface t = bgmsearchstart(pt);
  p1interpolatebgm(pt, &t, scount);
}

// Where pt lies in the background mesh: the walk from the handle, then the
// search over the hull, then every tetrahedron in pool order.
bool qembramesh::locateinbgm(point pt, triface* bgmtet, long* scount) {
  qembramesh& b = *bgm;
  locateresult loc = b.preciselocate(pt, bgmtet, b.tetpool->livecount);
  if (loc == OUTSIDE) loc = b.hullwalk(pt, bgmtet);
  if (loc != OUTSIDE) return true;
  if (behavior->verbose) std::printf("Warning:  Global point location.\n");
  if (scount != nullptr) (*scount)++;
  b.tetpool->traversalinit();
  while (tetrahedron t = b.tetrahedrontraverse()) {
    triface h;
    h.tet = t;
    if (b.adjustlocate(pt, &h, OUTSIDE, behavior->coplanartolerance) != OUTSIDE) {
      *bgmtet = h;
      return true;
    }
  }
  return false;
}

bool qembramesh::p1interpolatebgm(point pt, triface* bgmtet, long* scount) {
  if (!locateinbgm(pt, bgmtet, scount)) {
    bgmtet->tet = nullptr;
    if (hasbgmlink()) setpoint2bgmtet(pt, nullptr);
    return false;
  }
  // Without the link word the background mesh keeps the hint itself.
  if (hasbgmlink()) {
    setpoint2bgmtet(pt, encode(bgmtet->tet, bgmtet->loc));
  } else {
    bgm->recenttet = *bgmtet;
  }
  point q[4];
  for (int i = 0; i < 4; i++) q[i] = tetcorner(bgmtet->tet, i);
  const double v = orient3d(q[0], q[1], q[2], q[3]);
  // A flat background tetrahedron has no barycentric weights: the point
  // keeps its sizes rather than take infinite ones.
  if (v == 0.0) return true;
  double w[4];
  for (int i = 0; i < 4; i++) {
    point r[4] = {q[0], q[1], q[2], q[3]};
    r[i] = pt;
    // Absolute values: a point on a face or edge may come out a rounding
    // error outside it.
    w[i] = std::fabs(orient3d(r[0], r[1], r[2], r[3]) / v);
  }
  const int n = bgm->metriccount < metriccount ? bgm->metriccount : metriccount;
  for (int j = 0; j < n; j++) {
    double s = 0.0;
    for (int i = 0; i < 4; i++) s += w[i] * q[i][bgm->pointmtrindex + j];
    pt[pointmtrindex + j] = s;
  }
  return true;
}

void qembramesh::setnewpointsize(point newpt, point e1, point e2) {
  if (behavior->sizemap) {
    triface t = e1 != nullptr ? bgmsearchstart(e1) : bgm->recenttet;
    p1interpolatebgm(newpt, &t, nullptr);
    return;
  }
  // Along a segment: the sizes of its two ends, weighted by distance.
  if (e1 == nullptr || e2 == nullptr || metriccount < 1) return;
  const double t = vec::dist(newpt, e1) / vec::dist(e2, e1);
  newpt[pointmtrindex] = (1.0 - t) * e1[pointmtrindex] + t * e2[pointmtrindex];
}

}  // namespace QEMBRA_NS
