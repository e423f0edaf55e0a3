// Peeling a tetrahedron off the hull: two of its faces lie on the hull at
// one edge, the two others become hull faces and the two hull subfaces
// are flipped onto them. A segment at that edge goes with the tetrahedron
// only where the switches allow it.
#include <cmath>
#include <cstdio>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
const double kdegree = 180.0 / 3.14159265358979323846;
}

// Frees the subsegment at the edges of s1 and s2 (turned to it); no record
// keeps a link to it afterwards: the subfaces' words at the edge, the
// neighbouring subsegments' end links and the end points' shell links.
void qembramesh::freesubsegment(face s1, face s2) {
  face seg;
  ssubseg(s1, seg);
  ssegdissolve(s1);
  ssegdissolve(s2);
  unchainsubseg(seg.sh);
  for (int i = 0; i < 3; i++) {
    point p = seg.sh[3 + i];
    if (p != nullptr && decodeptr(point2sh(p)) == seg.sh) {
      setpoint2sh(p, encode(s1.sh, s1.shver));
    }
  }
  shellfacedealloc(subsegpool, seg.sh);
}

bool qembramesh::removetetbypeeloff(triface* striptet) {
  triface abcd = *striptet;
  abcd.ver &= ~1;
  point a = org(abcd), b = dest(abcd), c = apex(abcd), d = oppo(abcd);
  triface bcd = faceat(abcd.tet, b, c, d), cad = faceat(abcd.tet, c, a, d);
  triface nbcd, ncad;
  tetneighbor(bcd, nbcd);
  tetneighbor(cad, ncad);
  if (nbcd.tet == dummytet || ncad.tet == dummytet) return false;

  face s1{dummysh, 0}, s2{dummysh, 0};
  if (subfacesattached()) {
    tetsubface(abcd, s1);
    tetsubface(faceat(abcd.tet, a, b, d), s2);
    // A facet inside that meets the hull here (its subface on a face the
    // peel bares, from corners along a segment up to the rounding) would
    // lose its tetrahedra to the hull subface flipped onto that face.
    face inner;
    for (const triface& f : {bcd, cad}) {
      tetsubface(f, inner);
      if (inner.sh != dummysh) return false;
    }
  }
  // Only a facet's subfaces say the two hull faces lie in one plane; the
  // hull of a point set meshed without -p has none, and peeling a
  // tetrahedron off it would dent the hull.
  if (s1.sh == dummysh) return false;
  if (s1.sh != dummysh) {
    QEMBRA_MESH_ASSERT_IN("qembra.cxx", s2.sh != dummysh);
    findedge(&s1, a, b);
    findedge(&s2, a, b);
    // The flip below turns s1 with the subface stored beside it at ab. On a
    // solid a hair thin a third subface can meet the edge (the other side's,
    // at a point a hair from d); flipping with that one would put a subface
    // on neither face the peel bares, so the tetrahedron stays.
    face beside;
    sneighbor(s1, beside);
    if (beside.sh != s2.sh) return false;
    face seg;
    ssubseg(s1, seg);
    if (seg.sh != dummysh) {
      if (behavior->optimizelevel <= 3 || behavior->nosplitboundary > 0) return false;
      double angle = facedihedral(a, b, c, d) * kdegree;
      if (!(angle + 9.0 > behavior->maxdihedral)) return false;
      if (behavior->verbose > 1) std::printf("    Remove a segment during peeling.\n");
      freesubsegment(s1, s2);
      optcount[1]++;
    }
    flip22sub(&s1, nullptr);
  }

  // Both faces towards the tetrahedron become hull faces.
  tetdissolve(nbcd);
  tetdissolve(ncad);
  dummytet[0] = encode(nbcd.tet, nbcd.loc);
  if (s1.sh != dummysh) {
    for (const face& s : {s1, s2}) {
      face h = s;
      h.shver = 0;
      triface onto = cornerslot(nbcd.tet, sorg(h)) >= 0 && cornerslot(nbcd.tet, sdest(h)) >= 0 &&
                             cornerslot(nbcd.tet, sapex(h)) >= 0
                         ? nbcd
                         : ncad;
      onto.ver = 0;
      findedge(&h, org(onto), dest(onto));
      tetsubbond(onto, h);
      sreverse(h);
      subfacetetdissolve(h);
    }
  }
  recenttet = nbcd;
  tetrahedrondealloc(abcd.tet);
  return true;
}

}  // namespace QEMBRA_NS
