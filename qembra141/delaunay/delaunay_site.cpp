// Insertion of one point into an existing tetrahedralization, and the
// merging of a point with a vertex closer than the tolerance.
#include "qembra141/delaunay/delaunay_points.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace qembra_141 {

using namespace construction;

namespace {
double distance(const double* p, const double* q) {
  const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// Locates p, optionally snaps it to nearby mesh parts, then splits what holds it. The faces to
// check go into flipqueue, but running flip() and setting the point's type are left to the caller.
// On success searchtet is the handle that undosite() takes to reverse the split.
qembramesh::insertsiteresult qembramesh::insertsite(point p, triface* searchtet, bool approx,
                                                    queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("  Insert point to mesh: (%.12g, %.12g, %.12g) %d.\n", p[0], p[1], p[2],
                pointmark(p));
  }
  locateresult r;
  if (searchtet->tet == nullptr) {
    // From the hull entry: face 0 of the outer space names it.
    *searchtet = triface{dummytet, 0, 0};
    r = locate(p, searchtet);
  } else {
    r = preciselocate(p, searchtet, tetpool->livecount);
  }
  bool duplicate = approx && r == ONVERTEX;
  if (approx && r != ONVERTEX) {
    // Snap to a vertex, an edge or a face within a tolerance that shrinks
    // while the snapped-to vertex is farther than the tolerance allows.
    const triface located = *searchtet;
    double eps = behavior->coplanartol;
    duplicate = true;
    // duplicate starts true, so both the break on a close vertex and running out of tries leave p
    // a duplicate. With a coplanartol of 1e-8 the tries use 1e-8, 1e-10, 1e-12 and so on, each
    // restarting from the located handle.
    for (int tries = 0; tries < 16; tries++) {
      *searchtet = located;
      const locateresult s = adjustlocate(p, searchtet, r, eps);
      if (s != ONVERTEX) {
        r = s;
        duplicate = false;
        break;
      }
      // Measured against the fixed coplanartol, not the shrinking eps.
      if (distance(p, org(*searchtet)) / bboxdiagonal <= behavior->coplanartol) break;
      eps *= 0.01;
    }
  }
  recenttet = *searchtet;
  // Without approx, duplicate stays false, so an exact hit shows only in r.
  if (duplicate || r == ONVERTEX) {
    if (behavior->verbose > 1) std::printf("  Not insert for duplicating point.\n");
    return DUPLICATESITE;
  }
  switch (r) {
    case INTETRAHEDRON: splittetrahedron(p, searchtet, flipqueue); return SUCCESSINTET;
    case ONFACE: splittetface(p, searchtet, flipqueue); return SUCCESSONFACE;
    case ONEDGE: splittetedge(p, searchtet, flipqueue); return SUCCESSONEDGE;
    default: break;
  }
  if (behavior->verbose > 1) std::printf("  Not insert for locating outside the mesh.\n");
  return OUTSIDESITE;
}

// True means p was marked a duplicate and must not be inserted. Only vertices around the located
// place are tried, and the first one close enough wins, not the nearest.
bool qembramesh::unifypoint(point p, triface* t, locateresult loc, double eps) {
  if (loc == ONVERTEX) return false;
  std::vector<point> candidates;
  if (loc == ONEDGE) {
    candidates = {org(*t), dest(*t)};
    const point first = apex(*t);
    candidates.push_back(first);
    triface h = *t;
    bool reversed = false;
    // Collects the apexes round the edge. A closed ring ends back at the first apex; at a hull
    // face the walk restarts from t the other way, and a second hull face ends it.
    for (long steps = 0; steps <= 2 * tetpool->livecount + 2; steps++) {
      if (!getnextface(&h, nullptr)) {
        if (reversed) break;
        reversed = true;
        h = *t;
        reverseedge(h);
        continue;
      }
      if (apex(h) == first) break;
      candidates.push_back(apex(h));
    }
  } else {
    for (int i = 0; i < 4; i++) candidates.push_back(tetcorner(t->tet, i));
    if (loc == ONFACE) {
      triface n;
      sym(*t, n);
      if (n.tet != dummytet) candidates.push_back(oppo(n));
    }
  }
  const double tolerance = eps * bboxdiagonal;
  for (point q : candidates) {
    // Strict: with eps 1e-8 and diagonal 1.732, a point exactly 1.732e-8 away stays separate.
    if (!(distance(p, q) < tolerance)) continue;
    if (behavior->inputkind != qembrabehavior::INPUTSTL) {
      duplicatecount++;
      if (!behavior->quiet) {
        std::printf("Warning:  Point %d is unified to point %d.\n", pointmark(p), pointmark(q));
      }
    }
    unifiedcount++;
    markduplicate(*this, p, q);
    return true;
  }
  return false;
}

}  // namespace qembra_141
