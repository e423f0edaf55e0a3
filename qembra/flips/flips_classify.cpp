// The flip queue entries and the classification of a face that fails the
// Delaunay test by the flip that can remove it.
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <cstdio>

namespace QEMBRA_NS {

// A face entry records the handle, the corner across the face and the
// face's own corners, so that the flip pass can tell an entry whose face
// has since been flipped away from a live one.
void qembramesh::enqueueflipface(triface& t, queue* flipqueue) {
  triface n;
  tetneighbor(t, n);
  if (n.tet == dummytet) return;
  badface* b = static_cast<badface*>(flipqueue->push(nullptr));
  b->tt = t;
  b->foppo = oppo(n);
  b->forg = org(t);
  b->fdest = dest(t);
  b->fapex = apex(t);
}

void qembramesh::enqueueflipedge(face& s, queue* flipqueue) {
  badface* b = static_cast<badface*>(flipqueue->push(nullptr));
  b->ss = s;
  b->forg = sorg(s);
  b->fdest = sdest(s);
}

// Whether a nonzero orientation counts as coplanar, decided by the faces
// on either side of the edge: two subfaces of one facet are coplanar by
// definition; across a segment the tolerance is a hundred times wider.
bool qembramesh::coplanarsnap(const triface& side1, const triface& side2, point p1, point p2,
                              point p3, point p4, double o) {
  const double eps = behavior->coplanartolerance;
  face s1, s2;
  tetsubface(side1, s1);
  tetsubface(side2, s2);
  if (s1.sh == dummysh || s2.sh == dummysh) return iscoplanar(p1, p2, p3, p4, o, eps);
  findedge(&s1, org(side1), dest(side1));
  face seg;
  ssubseg(s1, seg);
  if (seg.sh == dummysh) return true;
  return iscoplanar(p1, p2, p3, p4, o, 100.0 * eps);
}

// Whether the face at xy of n's tetrahedron other than n carries a subface.
bool qembramesh::farfacesubface(triface n, point x, point y) {
  findedge(&n, x, y);
  face s;
  tetsubface(otherfaceatedge(n), s);
  return s.sh != dummysh;
}

namespace {
// The handle turned to the i-th edge of its face (0 its own edge).
qembramesh::triface turned(qembramesh::triface h, int i) {
  for (int k = 0; k < i; k++) qembramesh::nextedge(h);
  return h;
}
}  // namespace

qembramesh::facecategory qembramesh::categorizeface(triface& t) {
  triface across0;
  tetneighbor(t, across0);
  if (across0.tet == dummytet) return N40;
  t.ver &= ~1;
  const bool subs = subfacesattached();
  point d = oppo(t);
  triface bace = across0;
  findedge(&bace, dest(t), org(t));
  point e = oppo(bace);

  // Faces at the edge XY of abc: XYd of abcd and XYe of bace.
  auto sidefaces = [&](const triface& h, triface& xyd, triface& xye) {
    xyd = otherfaceatedge(h);
    triface g = bace;
    findedge(&g, org(h), dest(h));
    xye = otherfaceatedge(g);
  };
  auto degreethree = [&](const triface& h) {
    triface xyd = otherfaceatedge(h), n;
    tetneighbor(xyd, n);
    return n.tet != dummytet && oppo(n) == e;
  };
  auto subsegat = [&](triface h) {
    face seg;
    tsspivot(&h, &seg);
    return seg.sh != dummysh;
  };
  auto hassubface = [&](const triface& f) {
    face s;
    tetsubface(f, s);
    return s.sh != dummysh;
  };

  int deg3 = 0, which = 0;
  for (int i = 0; i < 3; i++) {
    if (degreethree(turned(t, i))) {
      deg3++;
      which = i;
    }
  }
  if (deg3 >= 2) return N40;
  if (deg3 == 1) {
    t = turned(t, which);
    point a = org(t), b = dest(t), c = apex(t);
    triface cad, cae, bcd, bce;
    sidefaces(turned(t, 2), cad, cae);
    double o1 = orient3d(c, d, e, a);
    if (o1 != 0.0 && subs && coplanarsnap(cad, cae, c, d, e, a, o1)) return N40;
    if (!(o1 > 0.0)) return N40;
    sidefaces(turned(t, 1), bcd, bce);
    double o2 = orient3d(d, c, e, b);
    if (o2 != 0.0 && subs && coplanarsnap(bcd, bce, d, c, e, b, o2)) return N40;
    if (!(o2 > 0.0)) return N40;
    if (!subs) return T32;
    if (subsegat(t)) return FORBIDDENEDGE;
    triface abd, abe;
    sidefaces(t, abd, abe);
    if (!hassubface(abd) && !hassubface(abe)) return T32;
    if (!behavior->quiet) std::puts("Warning:  A tetrahedron spans two subfaces of a facet.");
    return N32;
  }

  int zeros = 0, zeroedge = 0;
  for (int i = 0; i < 3; i++) {
    triface h = turned(t, i), xyd, xye;
    point x = org(h), y = dest(h);
    double o = orient3d(x, y, d, e);
    if (o != 0.0 && subs) {
      sidefaces(h, xyd, xye);
      if (coplanarsnap(xyd, xye, x, y, d, e, o)) o = 0.0;
    }
    if (o < 0.0) {
      t = h;
      if (subs && subsegat(t)) return FORBIDDENEDGE;
      return N32;
    }
    if (o == 0.0) {
      zeros++;
      zeroedge = i;
    }
  }
  if (zeros == 0) return (subs && hassubface(t)) ? FORBIDDENFACE : T23;
  if (zeros >= 2) return N40;

  t = turned(t, zeroedge);
  point x = org(t), y = dest(t), z = apex(t);
  if (subs) {
    if (subsegat(t)) return FORBIDDENEDGE;
    if (hassubface(t)) return FORBIDDENFACE;
  }
  triface xyd, xye, n1, n2;
  sidefaces(t, xyd, xye);
  tetneighbor(xyd, n1);
  tetneighbor(xye, n2);
  point f1 = n1.tet == dummytet ? nullptr : oppo(n1);
  point f2 = n2.tet == dummytet ? nullptr : oppo(n2);
  if (f1 != f2) return N32;
  if (!subs) return f1 == nullptr ? T22 : T44;
  // The far face xyf is the flip's other face across the plane, which it
  // takes away unmended: a subface there belongs to a facet through xy
  // that the plane of xyde only meets within the tolerance (a parallel
  // facet a hair away), and flipping would leave it on no face.
  if (f1 != nullptr && farfacesubface(n1, x, y)) return N40;
  if (orient3d(z, d, e, x) > 0.0 && orient3d(d, z, e, y) > 0.0) {
    if (f1 == nullptr) return T22;
    if (orient3d(d, f1, e, x) > 0.0 && orient3d(f1, d, e, y) > 0.0) return T44;
  }
  return N40;
}

}  // namespace QEMBRA_NS
