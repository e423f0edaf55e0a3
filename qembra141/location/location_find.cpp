// Handles turned to given points and faces: a tetrahedron at one of two
// points, and the face with three given corners (with a brute-force search
// as the last resort).
#include "qembra141/qembramesh.h"

#include <cstdio>

#include "qembra/mesh/mesh_starsearch.h"

namespace qembra_141 {

namespace {
typedef qembramesh Q;

bool live(Q::tetrahedron t) { return t != nullptr && t[4] != nullptr; }

bool hascorner(Q::tetrahedron t, Q::point p) {
  for (int i = 4; i < 8; i++) {
    if (t[i] == p) return true;
  }
  return false;
}

// The handle at a point's tetrahedron link, the version carried over.
void linked(Q::triface& t, const double* link) {
  t.tet = Q::decodeptr(link);
  t.loc = Q::lowbits(link, 3);
}
}  // namespace

void qembramesh::getsearchtet(point p1, point p2, triface* searchtet, point* pother) {
  triface& t = *searchtet;
  if (live(t.tet)) {
    if (hascorner(t.tet, p1)) {
      findorg(&t, p1);
      *pother = p2;
      return;
    }
    if (hascorner(t.tet, p2)) {
      findorg(&t, p2);
      *pother = p1;
      return;
    }
  }
  *pother = nullptr;
  const double* link1 = point2tet(p1);
  const double* link2 = point2tet(p2);
  if (link1 != nullptr) {
    linked(t, link1);
    if (live(t.tet) && hascorner(t.tet, p1)) {
      findorg(&t, p1);
      *pother = p2;
      return;
    }
  } else if (link2 != nullptr) {
    linked(t, link2);
    if (live(t.tet) && hascorner(t.tet, p2)) {
      findorg(&t, p2);
      *pother = p1;
      return;
    }
  }
  if (!live(t.tet) && link2 != nullptr) linked(t, link2);
  if (!live(t.tet)) {
    triface h;
    sym(triface{dummytet, 0, 0}, h);
    t.tet = h.tet;
    t.loc = h.loc;
  }
  // The walk ends only in a Delaunay mesh; round segments a hair apart,
  // whose edges stay though points beside them encroach, it can go round
  // until its step limit. The corner is a vertex of the mesh: a tetrahedron
  // at it is then looked up.
  if (locate(p1, &t) != ONVERTEX && !vertextet(*this, p1, &t)) {
    internalerror("Internal error in getsearchtet():  Failed to locate point\n");
  }
  setpoint2tet(p1, encode(t.tet, t.loc));
  *pother = p2;
}

void qembramesh::findface(triface* fface, point x, point y, point z) {
  triface& t = *fface;
  bool search = false;
  if (live(t.tet) && org(t) == x && dest(t) == y && apex(t) == z) return;
  if (!live(t.tet)) {
    if (live(recenttet.tet)) {
      t = recenttet;
    } else {
      search = true;
    }
  }
  if (!search) {
    if (!findorg(&t, x)) preciselocate(x, &t, tetpool->livecount);
    search = org(t) != x;
  }
  if (!search) {
    const finddirectionresult dir = finddirection(&t, y, tetpool->livecount);
    if (dir == APEXCOLLINEAR) {
      t.ver = ve[ve[t.ver]];
      reverseedge(t);
    } else if (dir == OPPOCOLLINEAR) {
      getnextface(&t, nullptr);
      t.ver = ve[ve[t.ver]];
      reverseedge(t);
    }
    search = org(t) != x || dest(t) != y;
  }
  if (!search) {
    // Spin around x-y, the other way from the start after the hull.
    const point startapex = apex(t);
    triface spin = t;
    int hullhits = 0;
    bool found = false;
    long steps = 0;
    while (true) {
      if (apex(spin) == z) {
        found = true;
        break;
      }
      if (!getnextface(&spin, nullptr)) {
        if (++hullhits == 2) break;
        spin = t;
        reverseedge(spin);
        continue;
      }
      // A broken ring must not spin forever.
      if (apex(spin) == startapex || ++steps > 2 * tetpool->livecount + 4) break;
    }
    if (found) {
      if (org(spin) != x) reverseedge(spin);
      t = spin;
      return;
    }
  }

  // Brute force: mark the three points by the dead type and take the first
  // tetrahedron with three marked corners.
  if (behavior->verbose > 1) std::printf("Warning in findface():  Perform a brute-force searching.\n");
  const int savedtype[3] = {pointtype(x), pointtype(y), pointtype(z)};
  setpointtype(x, DEAD_POINT);
  setpointtype(y, DEAD_POINT);
  setpointtype(z, DEAD_POINT);
  bool found = false;
  tetpool->traversalinit();
  while (tetrahedron tet = tetrahedrontraverse()) {
    bool marked[4];
    int count = 0;
    for (int i = 0; i < 4; i++) {
      marked[i] = pointtype(tet[4 + i]) == DEAD_POINT;
      count += marked[i] ? 1 : 0;
    }
    if (count != 3) continue;
    t.tet = tet;
    t.loc = !marked[0] ? 2 : !marked[1] ? 3 : !marked[2] ? 1 : 0;
    t.ver = 0;
    found = true;
    break;
  }
  setpointtype(x, savedtype[0]);
  setpointtype(y, savedtype[1]);
  setpointtype(z, savedtype[2]);
  if (!found) {
    internalerror("Internal error:  Fail to find the indicated face.\n");
  }
  findedge(&t, x, y);
}

}  // namespace qembra_141
