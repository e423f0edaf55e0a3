// Locations re-read with the coplanarity tolerance: in the
// tetrahedralization, on a facet (the walk over its subfaces), and the
// point-in-tetrahedron test.
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
typedef qembramesh Q;
// Turns t to the other face of the same tetrahedron at its current edge. Both old values are
// copied first, because t.loc is overwritten before the version is looked up.
void fnextself(Q::triface& t) {
  const int l = t.loc, v = t.ver;
  t.loc = Q::locver2nextf[l][v][0];
  t.ver = Q::locver2nextf[l][v][1];
}
// Two steps forward on a ring of three edges are one step back.
void prevedge(Q::triface& t) { t.ver = Q::ve[Q::ve[t.ver]]; }
}  // namespace

qembramesh::locateresult qembramesh::adjustlocate(const double* p, triface* searchtet,
                                                  locateresult precise, double eps) {
  triface& t = *searchtet;
  // The signs below assume the even version of an edge; an odd one is its reverse and would turn
  // them round.
  if (t.ver & 1) t.ver--;
  if (precise == ONVERTEX) return ONVERTEX;
  const point o = org(t), d = dest(t), a = apex(t), top = oppo(t);
  // Each value is settled before the next: a tolerated one becomes 0, a
  // negative one names the face beyond which p lies.
  double s1 = 0.0, s2 = 0.0;
  if (precise != ONEDGE) {
    if (precise != ONFACE) {
      s1 = orient3d(d, o, a, p);
      if (s1 != 0.0 && iscoplanar(d, o, a, p, s1, eps)) s1 = 0.0;
      // The handle already names the face beyond which p lies, so it is left as it is.
      if (s1 < 0.0) return OUTSIDE;
    }
    s2 = orient3d(o, d, top, p);
    if (s2 != 0.0 && iscoplanar(o, d, top, p, s2, eps)) s2 = 0.0;
    if (s2 < 0.0) {
      fnextself(t);
      return OUTSIDE;
    }
  }
  double s3 = orient3d(d, a, top, p);
  if (s3 != 0.0 && iscoplanar(d, a, top, p, s3, eps)) s3 = 0.0;
  if (s3 < 0.0) {
    nextedge(t);
    fnextself(t);
    return OUTSIDE;
  }
  double s4 = orient3d(a, o, top, p);
  if (s4 != 0.0 && iscoplanar(a, o, top, p, s4, eps)) s4 = 0.0;
  if (s4 < 0.0) {
    prevedge(t);
    fnextself(t);
    return OUTSIDE;
  }

  // From here each value is zero or positive, and the zeros mark the faces that hold p. Values
  // skipped because of precise count as zero.
  const bool z1 = s1 == 0.0, z2 = s2 == 0.0, z3 = s3 == 0.0, z4 = s4 == 0.0;
  if (z1 && z2) {
    if (z3) {
      nextedge(t);
      return ONVERTEX;
    }
    // Both faces at the edge o-d hold p. If z4 holds too, p is at o, which is already the origin
    // of t.
    return z4 ? ONVERTEX : ONEDGE;
  }
  if (z1) {
    if (z3 && z4) {
      prevedge(t);
      return ONVERTEX;
    }
    if (z3) {
      nextedge(t);
      return ONEDGE;
    }
    if (z4) {
      prevedge(t);
      return ONEDGE;
    }
    return ONFACE;
  }
  // Face o, d, top holds p. After the turn its apex is top, so z3 means the edge d-top, z4 the
  // edge top-o, and both together the vertex top.
  if (z2) {
    fnextself(t);
    if (z3 && z4) {
      prevedge(t);
      return ONVERTEX;
    }
    if (z3) {
      nextedge(t);
      return ONEDGE;
    }
    if (z4) {
      prevedge(t);
      return ONEDGE;
    }
    return ONFACE;
  }
  // The two faces meet in the edge a-top, which is not on the searched face: step to d-a, turn to
  // the face with top, step once more.
  if (z3 && z4) {
    nextedge(t);
    fnextself(t);
    nextedge(t);
    return ONEDGE;
  }
  if (z3) {
    nextedge(t);
    fnextself(t);
    return ONFACE;
  }
  if (z4) {
    prevedge(t);
    fnextself(t);
    return ONFACE;
  }
  return INTETRAHEDRON;
}

// A positive value puts p beyond a face. On false, t is left at the face that refused p.
bool qembramesh::intettest(const double* p, triface* t, double eps) {
  t->ver = 0;
  for (t->loc = 0; t->loc < 4; t->loc++) {
    const double v = orient3d(org(*t), dest(*t), apex(*t), p);
    if (v > 0.0) {
      if (eps <= 0.0) return false;
      triface n;
      sym(*t, n);
      // The tolerance applies only to faces on the hull; beyond an inner face a neighbour can hold
      // the point.
      if (n.tet != dummytet || !iscoplanar(org(*t), dest(*t), apex(*t), p, v, eps)) return false;
    }
  }
  // The loop ends with loc at 4, which is no face.
  t->loc = 0;
  return true;
}

}  // namespace qembra_141
