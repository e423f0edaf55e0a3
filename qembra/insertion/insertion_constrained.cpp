// The user's additional points (-i) inserted into the finished
// tetrahedralization one by one: each located, split into the tetrahedron,
// face or edge holding it and flipped back to Delaunay; a point on a vertex
// or outside the mesh (and, with -Y, on the boundary) is refused and its
// record freed.
#include <cstdio>

#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::insertconstrainedpoints(qembraio* addio) {
  if (!behavior->quiet) std::printf("Insert additional points into mesh.\n");
  queue flipque((int)sizeof(badface));
  recenttet.tet = dummytet;
  recenttet.loc = recenttet.ver = 0;
  int existing = 0, outside = 0, inserted = 0;
  const int given = addio->numberofpointattributes;
  const int own = input->numberofpointattributes;
  const int attribs = given < own ? given : own;
  for (int i = 0; i < addio->numberofpoints; i++) {
    point p;
    makepoint(&p);
    for (int j = 0; j < 3; j++) p[j] = addio->pointlist[3 * i + j];
    for (int j = 0; j < attribs; j++) p[3 + j] = addio->pointattributelist[given * i + j];
    triface t = recenttet;
    const locateresult loc = locateconstrained(p, &t);
    if (loc == ONVERTEX) existing++;
    if (loc == OUTSIDE) {
      outside++;
      t.tet = nullptr;
    }
    const bool done = insertconstrained(p, &t, loc, &flipque);
    recenttet = t;
    if (done) {
      inserted++;
      flip(&flipque, nullptr);
    } else {
      pointdealloc(p);
    }
  }
  if (behavior->verbose) {
    if (existing > 0) std::printf("  %d constrained points already exist.\n", existing);
    if (outside > 0) std::printf("  %d constrained points lie outside the mesh.\n", outside);
    std::printf("  %d constrained points have been inserted.\n", inserted);
  }
}

// Where p lies: the walk from the handle, snapped to faces, edges and
// vertices within the location tolerance; a point the walk finds outside
// is searched for over the hull and, last, in every tetrahedron.
qembramesh::locateresult qembramesh::locateconstrained(point p, triface* t) {
  locateresult loc = locate(p, t);
  if (loc == ONVERTEX) return loc;
  const double eps = behavior->relativetolerance;
  loc = adjustlocate(p, t, loc, eps);
  if (loc != OUTSIDE) return loc;
  loc = hullwalk(p, t);
  if (loc != OUTSIDE) return loc;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface h;
    h.tet = rec;
    loc = adjustlocate(p, &h, OUTSIDE, eps);
    if (loc != OUTSIDE) {
      *t = h;
      return loc;
    }
  }
  return OUTSIDE;
}

// Splits what holds p, giving p its type; false when p is refused (on a
// vertex, outside, or with -Y on a subface or subsegment).
bool qembramesh::insertconstrained(point p, triface* t, locateresult loc, queue* flipque) {
  const bool keepboundary = behavior->nosplitboundary > 0;
  switch (loc) {
    case INTET:
      setpointtype(p, VOLUMEPOINT);
      splittetrahedron(p, t, flipque);
      return true;
    case ONFACE: {
      face s;
      s.sh = dummysh;
      if (subfacesattached()) tetsubface(*t, s);
      if (s.sh != dummysh && keepboundary) return false;
      setpointtype(p, s.sh != dummysh ? FACETPOINT : VOLUMEPOINT);
      splittetface(p, t, flipque);
      return true;
    }
    case ONEDGE: {
      face seg;
      seg.sh = dummysh;
      if (subfacesattached()) tsspivot(t, &seg);
      if (seg.sh != dummysh) {
        if (keepboundary) return false;
        setpointtype(p, SEGSTEINERPOINT);
        if (pointlinkfirst + 1 < pointmarkerslot) setpoint2sh(p, encode(seg.sh, seg.shver));
      } else {
        // Any face around the edge may be the facet's: the handle's own
        // face is only one of them.
        const face s = edgesubface(*t, org(*t), dest(*t));
        if (s.sh != dummysh && keepboundary) return false;
        setpointtype(p, s.sh != dummysh ? FACETPOINT : VOLUMEPOINT);
      }
      splittetedge(p, t, flipque);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace QEMBRA_NS
