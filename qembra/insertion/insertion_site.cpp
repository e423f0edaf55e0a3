// Inserting a point: locate it, then split the tetrahedron, face or edge
// that holds it; and the test for points that duplicate a vertex.
#include "qembra/qembramesh.h"

#include <cmath>
#include <cstdio>

namespace QEMBRA_NS {

namespace {
double distance(const double* p, const double* q) {
  double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

// A null searchtet->tet starts the search afresh; otherwise it starts at the given handle. Flips
// are only queued, so the caller has to run them. On DUPLICATESITE or OUTSIDESITE nothing is
// split, and the point's record and type are left to the caller.
qembramesh::insertsiteresult qembramesh::insertsite(point newpoint, triface* searchtet,
                                                    bool approx, queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("  Insert point to mesh: (%.12g, %.12g, %.12g) %d.\n", newpoint[0], newpoint[1],
                newpoint[2], pointmark(newpoint));
  }
  locateresult loc;
  if (searchtet->tet != nullptr) {
    loc = preciselocate(newpoint, searchtet, tetpool->livecount);
  } else {
    searchtet->tet = dummytet;
    loc = locate(newpoint, searchtet);
  }
  if (approx && loc != ONVERTEX) {
    const locateresult precise = loc;
    double eps = behavior->coplanartolerance;
    for (int calls = 1;; calls++) {
      // Each try starts again from the exact result, not from the last snapped one. With a
      // tolerance of 1e-8 the second try uses 1e-10; if the sixteenth still snaps to a vertex, the
      // point counts as a duplicate.
      loc = adjustlocate(newpoint, searchtet, precise, eps);
      if (loc != ONVERTEX) break;
      double q = distance(newpoint, org(*searchtet)) / diagonal;
      // A vertex within the tolerance is a duplicate; a farther one asks
      // for a tighter tolerance, sixteen times at most.
      if (q <= behavior->coplanartolerance || calls == 16) break;
      eps *= 0.01;
    }
  }
  // Kept for duplicate and outside points too, so a later search can start nearby.
  recenttet = *searchtet;
  switch (loc) {
    case INTET:
      splittetrahedron(newpoint, searchtet, flipqueue);
      return INSERTINTET;
    case ONFACE:
      splittetface(newpoint, searchtet, flipqueue);
      return INSERTONFACE;
    case ONEDGE:
      splittetedge(newpoint, searchtet, flipqueue);
      return INSERTONEDGE;
    case ONVERTEX:
      if (behavior->verbose > 1) std::printf("  Not insert for duplicating point.\n");
      return DUPLICATESITE;
    default:
      if (behavior->verbose > 1) std::printf("  Not insert for locating outside the mesh.\n");
      return OUTSIDESITE;
  }
}

// Compares testpt only with vertices near the located position, and eps is relative to the mesh
// diagonal. ONVERTEX returns false with nothing marked, so callers must treat that case
// themselves.
bool qembramesh::unifypoint(point testpt, triface* starttet, locateresult loc, double eps) {
  const double tol = eps * diagonal;
  point near = nullptr;
  auto test = [&](point w) {
    // The first vertex strictly within tol wins, even if a later one is closer.
    if (near == nullptr && w != nullptr && distance(testpt, w) < tol) near = w;
  };
  triface t = *starttet;
  switch (loc) {
    case INTET:
    case OUTSIDE:
    case ONFACE:
      for (int i = 0; i < 4; i++) test(tetcorner(t.tet, i));
      if (loc == ONFACE) {
        triface n;
        tetneighbor(t, n);
        if (n.tet != dummytet) test(oppo(n));
      }
      break;
    case ONEDGE: {
      test(org(t));
      test(dest(t));
      test(apex(t));
      // Going around the edge, the first apex marks the end of a closed ring: with apexes p, q, r
      // the walk tests q and r, then stops on meeting p again.
      const point first = apex(t);
      long steps = 0;
      triface cur = t;
      bool hull = false;
      while (near == nullptr) {
        if (!nextface(cur)) {
          hull = true;
          break;
        }
        if (apex(cur) == first) break;
        test(apex(cur));
        walkguard(steps, 2 * tetpool->livecount + 2, "unifypoint");
      }
      // A walk stopped by the hull has seen one side only, so the rest is visited from the start
      // in the opposite sense.
      if (hull) {
        cur = t;
        reverseedge(cur);
        while (near == nullptr && nextface(cur)) {
          test(apex(cur));
          walkguard(steps, 2 * tetpool->livecount + 2, "unifypoint");
        }
      }
      break;
    }
    default:
      return false;
  }
  if (near == nullptr) return false;
  // STL repeats shared corners in every triangle, so there a match is expected and gets no warning
  // or duplicate count.
  if (behavior->inputkind != INPUT_STL) {
    if (!behavior->quiet) {
      std::printf("Warning:  Point %d is unified to point %d.\n", pointmark(testpt),
                  pointmark(near));
    }
    duplicatecount++;
  }
  unifiedcount++;
  setpointtype(testpt, DUPLICATEPOINT);
  // The link is written only if point records have a slot for it before the marker.
  if (pointlinkfirst < pointmarkerslot) setpoint2ppt(testpt, near);
  return true;
}

}  // namespace QEMBRA_NS
