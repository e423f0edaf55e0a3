// Searches of the tetrahedralization: a tetrahedron at one of two points,
// the corner of a vertex that a ray leaves through, the edge between two
// vertices among the tetrahedra round one of them, and the face with three
// given corners (locally, and by a scan of all tetrahedra as a last resort).
#include <cstdio>

#include "qembra/io/behavior.h"
#include "qembra/mesh/mesh_starsearch.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::triface triface;

using starsearch::alive;

triface decodetet(double* w) {
  triface t;
  t.tet = qembramesh::decodeptr(w);
  t.loc = qembramesh::lowbits(w, 3);
  t.ver = 0;
  return t;
}

// The even version of t's face whose origin is o (false when o is no
// corner of the face).
bool evenorigin(triface* t, qembramesh::point o) {
  for (int v = 0; v < 6; v += 2) {
    t->ver = v;
    if (qembramesh::org(*t) == o) return true;
  }
  return false;
}

}  // namespace

bool qembramesh::edgeinstar(point a, point b, tetrahedron start, triface* t) {
  return QEMBRA_NS::edgeinstar(*this, a, b, start, t);
}

void qembramesh::getsearchtet(point p1, point p2, triface* t, point* tend) {
  if (alive(*this, t->tet)) {
    if (findorg(t, p1)) {
      *tend = p2;
      return;
    }
    if (findorg(t, p2)) {
      *tend = p1;
      return;
    }
  }
  // Point links exist only when the layout has them (-p, -r).
  const bool links = behavior->plc || behavior->reconstruct;
  triface start;
  bool tried = false;
  if (links) {
    if (point2tet(p1) != nullptr) {
      start = decodetet(point2tet(p1));
      tried = true;
      if (alive(*this, start.tet) && findorg(&start, p1)) {
        *t = start;
        *tend = p2;
        return;
      }
    } else if (point2tet(p2) != nullptr) {
      start = decodetet(point2tet(p2));
      tried = true;
      if (alive(*this, start.tet) && findorg(&start, p2)) {
        *t = start;
        *tend = p1;
        return;
      }
    }
  }
  if (!tried) start = *t;
  if (!alive(*this, start.tet) && links && point2tet(p2) != nullptr) start = decodetet(point2tet(p2));
  if (!alive(*this, start.tet)) start = decodetet(dummytet[0]);
  // The walk of locate() ends only in a Delaunay mesh; round the edges of
  // segments a hair apart, which stay though the points beside them
  // encroach, it may go round in a circle until its step limit. The
  // corner is an existing vertex: a tetrahedron of it is then looked up.
  if (locate(p1, &start) != ONVERTEX && !tetofvertex(p1, &start)) {
    internalerror("Internal error in getsearchtet():  Failed to locate point\n");
  }
  *t = start;
  if (links) setpoint2tet(p1, encode(start.tet, start.loc));
  *tend = p2;
}

bool qembramesh::tetofvertex(point p, triface* t) { return QEMBRA_NS::vertextet(*this, p, t); }

qembramesh::raydirection qembramesh::finddirection(triface* t, point q, long maxtetnumber) {
  const point o = org(*t);
  evenorigin(t, o);
  if (q == dest(*t)) return RAYDEST;
  if (q == apex(*t)) return RAYAPEX;
  double x = orient3d(o, dest(*t), apex(*t), q);
  if (x > 0.0) {
    triface n;
    tetneighbor(*t, n);
    if (n.tet == dummytet) return RAYHULL;
    evenorigin(&n, o);
    *t = n;
    x = -1.0;
  }
  for (long steps = 0; steps < maxtetnumber; steps++) {
    const point d = dest(*t), a = apex(*t), e = oppo(*t);
    if (q == e) return RAYOPPO;
    double u = orient3d(o, e, d, q);
    double w = orient3d(a, e, o, q);
    if (u > 0.0 || w > 0.0) {
      triface side = *t;
      if (u <= 0.0) prevedge(side);  // the face (a, o, e); else (o, d, e)
      nextfaceinside(side);
      triface n;
      tetneighbor(side, n);
      if (n.tet == dummytet) return RAYHULL;
      evenorigin(&n, o);
      *t = n;
      // The ray crossed that face strictly, so it lies strictly on the inner
      // side of the new handle's face.
      x = -1.0;
      continue;
    }
    if (x < 0.0) {
      if (u < 0.0 && w < 0.0) return RAYFACE;
      if (u < 0.0) {  // w = 0: origin o, destination a, apex e
        prevedge(*t);
        nextfaceinside(*t);
        reverseedge(*t);
        return RAYEDGE;
      }
      if (w < 0.0) {  // u = 0: origin o, destination e, apex d
        nextfaceinside(*t);
        prevedge(*t);
        reverseedge(*t);
        return RAYEDGE;
      }
      return RAYOPPO;
    }
    if (u == 0.0) return RAYDEST;
    if (w == 0.0) return RAYAPEX;
    return RAYEDGE;
  }
  return RAYHULL;
}

int qembramesh::findface(triface* t, point pa, point pb, point pc) {
  if (alive(*this, t->tet)) {
    if (org(*t) == pa && dest(*t) == pb && apex(*t) == pc) return 1;
  } else if (alive(*this, recenttet.tet)) {
    *t = recenttet;
  }
  if (!(alive(*this, t->tet) && findorg(t, pa))) {
    preciselocate(pa, t, tetpool->livecount);
  }
  if (alive(*this, t->tet) && org(*t) == pa) {
    raydirection dir = finddirection(t, pb, tetpool->livecount);
    if (dir == RAYAPEX) {
      prevedge(*t);
      reverseedge(*t);
    } else if (dir == RAYOPPO) {
      nextfaceinside(*t);
      prevedge(*t);
      reverseedge(*t);
    }
    if (org(*t) == pa && dest(*t) == pb) {
      // Around the edge: one way until the hull, then once the other way.
      triface cur = *t;
      bool reversed = false;
      long steps = 0;
      for (;;) {
        if (apex(cur) == pc) {
          findedge(&cur, pa, pb);
          *t = cur;
          return 1;
        }
        if (!nextface(cur)) {
          if (reversed) break;
          reversed = true;
          cur = *t;
          reverseedge(cur);
          continue;
        }
        if (apex(cur) == apex(*t)) break;  // a full turn
        walkguard(steps, 2 * tetpool->livecount + 2, "findface");
      }
    } else if (alive(*this, t->tet)) {
      point f[3] = {org(*t), dest(*t), apex(*t)};
      bool ina = false, inb = false, inc = false;
      for (point x : f) {
        ina = ina || x == pa;
        inb = inb || x == pb;
        inc = inc || x == pc;
      }
      if (ina && inb && inc) return 1;
    }
  }
  // The local search failed: scan every tetrahedron for the three corners.
  if (behavior->verbose > 1) {
    std::printf("Warning in findface():  Perform a brute-force searching.\n");
  }
  const pointkind ka = pointtype(pa), kb = pointtype(pb), kc = pointtype(pc);
  setpointtype(pa, DEADPOINT);
  setpointtype(pb, DEADPOINT);
  setpointtype(pc, DEADPOINT);
  bool found = false;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr && !found;
       tet = tetrahedrontraverse()) {
    int marked = 0, other = -1;
    for (int i = 0; i < 4; i++) {
      if (pointtype(tetcorner(tet, i)) == DEADPOINT) {
        marked++;
      } else {
        other = i;
      }
    }
    if (marked != 3) continue;
    t->tet = tet;
    for (t->loc = 0; loc2oppo[t->loc] != other; t->loc++) {
    }
    t->ver = 0;
    found = true;
  }
  setpointtype(pa, ka);
  setpointtype(pb, kb);
  setpointtype(pc, kc);
  if (!found) {
    internalerror("Internal error:  Fail to find the indicated face.\n");
  }
  findedge(t, pa, pb);
  return 1;
}

}  // namespace QEMBRA_NS
