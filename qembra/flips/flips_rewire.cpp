// Rewiring helpers shared by the flips and the splits: faces found by their
// corners, what lies across a face carried over to a new face, edge words
// carried over by their end points.
#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

// The face of `rec` holding p, q and r, turned so that it runs p -> q.
qembramesh::triface qembramesh::faceat(tetrahedron rec, point p, point q, point r) {
  const int sp = cornerslot(rec, p), sq = cornerslot(rec, q), sr = cornerslot(rec, r);
  if (sp < 0 || sq < 0 || sr < 0 || slots2face[sp][sq][sr] < 0) {
    internalerror("Internal error in faceat():  The corners are no face of the tetrahedron.\n");
  }
  return faceofslots(rec, sp, sq, sr);
}

qembramesh::acrossface qembramesh::across(const triface& f) const {
  acrossface a;
  tetneighbor(f, a.out);
  a.shword = subfacesattached() ? f.tet[8 + f.loc] : nullptr;
  return a;
}

// Plain encoded links both ways: rewriting word 0 drops the infected mark.
void qembramesh::bondfaces(const triface& f, const triface& g) const {
  f.tet[f.loc] = encode(g.tet, g.loc);
  g.tet[g.loc] = encode(f.tet, f.loc);
}

// Face f takes over the neighbour and the subface recorded in `a`; a face
// bonded to the outer space becomes the hull face that dummytet refers to.
void qembramesh::attachface(const triface& f, const acrossface& a) {
  if (a.out.tet == dummytet) {
    f.tet[f.loc] = encode(dummytet, 0);
    dummytet[0] = encode(f.tet, f.loc);
  } else {
    bondfaces(f, a.out);
  }
  if (!subfacesattached()) return;
  f.tet[8 + f.loc] = a.shword;
  face s;
  s.sh = decodeptr(a.shword);
  s.shver = lowbits(a.shword, 7);
  if (s.sh != dummysh) setsubfacetet(s, f.tet, f.loc);
}

void qembramesh::clearshell(const triface& f) const {
  if (subfacesattached()) f.tet[8 + f.loc] = encode(dummysh, 0);
}

namespace {
// End points of the six edges of a record, by edge number.
const int edgeends[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
}  // namespace

// Appends the edge words of `rec`; an edge already in the bag keeps the
// word found first.
void qembramesh::gatheredges(tetrahedron rec, edgewords& bag) const {
  if (!subsegsattached()) return;
  QEMBRA_MESH_ASSERT("qembra.cxx", bag.count + 6 <= edgewords::capacity);
  for (int e = 0; e < 6; e++) {
    bag.p[bag.count] = tetcorner(rec, edgeends[e][0]);
    bag.q[bag.count] = tetcorner(rec, edgeends[e][1]);
    bag.word[bag.count] = rec[8 + e];
    bag.count++;
  }
}

// Every edge of `rec` takes the word its end points had in the bag, or
// none; the edge skipp-skipq (when given) keeps its word.
void qembramesh::applyedges(tetrahedron rec, const edgewords& bag, point skipp,
                            point skipq) const {
  if (!subsegsattached()) return;
  for (int e = 0; e < 6; e++) {
    point p = tetcorner(rec, edgeends[e][0]), q = tetcorner(rec, edgeends[e][1]);
    if (skipp != nullptr && ((p == skipp && q == skipq) || (p == skipq && q == skipp))) continue;
    double* w = encode(dummysh, 0);
    for (int i = 0; i < bag.count; i++) {
      if ((bag.p[i] == p && bag.q[i] == q) || (bag.p[i] == q && bag.q[i] == p)) {
        w = bag.word[i];
        break;
      }
    }
    rec[8 + e] = w;
  }
}

void qembramesh::copyattributes(tetrahedron from, tetrahedron to) const {
  for (int i = 0; i < input->numberoftetrahedronattributes; i++) {
    setelemattribute(to, i, elemattribute(from, i));
  }
  if (behavior->regionvolume) setvolumebound(to, volumebound(from));
}

void qembramesh::replacecorner(tetrahedron rec, point from, point to) const {
  for (int i = 0; i < 4; i++) {
    if (tetcorner(rec, i) == from) {
      settetcorner(rec, i, to);
      return;
    }
  }
}

// The other face of the same tetrahedron at the handle's edge.
qembramesh::triface qembramesh::otherfaceatedge(triface h) const {
  h.ver &= ~1;
  nextfaceinside(h);
  return h;
}

}  // namespace QEMBRA_NS
