// The consistency checks of 1.4.2's boundary records: the bonds between
// subfaces, tetrahedra and subsegments, each record on its own (the walks
// over them are in checks_consistency.cpp). They only read the mesh and
// report every fault they find.
#include <cstdio>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
typedef qembramesh::point point;
typedef qembramesh::face face;

// Whether the edge of s's version joins a and b, in either order.
bool hasedge(const face& s, point a, point b) {
  if (s.sh == nullptr) return false;
  point o = qembramesh::sorg(s), d = qembramesh::sdest(s);
  return o != nullptr && ((o == a && d == b) || (o == b && d == a));
}
}  // namespace

// The two sides of a subface: each tetrahedron must name the subface back,
// lie on the negative side of it, and the two must be neighbours.
int qembramesh::checksubfacesides(face s) {
  int horrors = 0;
  triface first;
  for (int side = 0; side < 2; side++) {
    s.shver = side;
    triface t;
    subfacetet(s, t);
    if (t.tet != dummytet) {
      face back;
      tetsubface(t, back);
      if (back.sh != s.sh) {
        std::printf("  !! !! Wrong tetra-subface connection.\n");
        std::printf("    Tetra: ");
        printtet(&t);
        std::printf("    Subface: ");
        printsh(&s);
        horrors++;
      }
      if (oppo(t) != nullptr && orient3d(sorg(s), sdest(s), sapex(s), oppo(t)) >= 0.0) {
        std::printf("  !! !! Wrong subface orientation.\n");
        std::printf("    Subface: ");
        printsh(&s);
        horrors++;
      }
    }
    if (side == 1 && first.tet != dummytet) {
      triface across;
      tetneighbor(first, across);
      if (across.tet != t.tet) {
        std::printf("  !! !! Wrong tetra-subface-tetra connection.\n");
        std::printf("    Tetra 1: ");
        printtet(&first);
        std::printf("    Subface: ");
        printsh(&s);
        std::printf("    Tetra 2: ");
        printtet(&t);
        horrors++;
      }
    }
    if (side == 0) first = t;
  }
  return horrors;
}

int qembramesh::subfacepairfault(face a, face b) {
  std::printf("  !! !! Wrong subface-subface connection.\n");
  std::printf("    Subface 1: ");
  printsh(&a);
  std::printf("    Subface 2: ");
  printsh(&b);
  return 1;
}

// The subsegment and the subface ring at each edge of a subface.
int qembramesh::checksubfaceedges(face s) {
  int horrors = 0;
  for (s.shver = 0; s.shver < 6; s.shver += 2) {
    point a = sorg(s), b = sdest(s);
    face seg;
    ssubseg(s, seg);
    if (seg.sh != dummysh) {
      point e1 = seg.sh[3], e2 = seg.sh[4];
      if (!((e1 == a && e2 == b) || (e1 == b && e2 == a))) {
        std::printf("  !! !! Wrong subface-subsegment connection.\n");
        std::printf("    Subface: ");
        printsh(&s);
        std::printf("    Subsegment: ");
        printsh(&seg);
        horrors++;
      }
    }
    face n;
    sneighbor(s, n);
    if (n.sh == dummysh) continue;
    if (!hasedge(n, a, b)) {
      horrors += subfacepairfault(s, n);
      continue;
    }
    face m;
    sneighbor(n, m);
    if (!hasedge(m, a, b)) {
      horrors += subfacepairfault(n, m);
    } else if (seg.sh == dummysh && m.sh != s.sh) {
      horrors += subfacepairfault(s, n);
    }
  }
  return horrors;
}

// A subsegment names a subface at its edge, and the ring of subfaces
// around the edge closes within a bounded number of steps.
int qembramesh::checksubsegment(face g) {
  point e1 = g.sh[3], e2 = g.sh[4];
  face f = shellword(g.sh, 0);
  // A subsegment that bounds no facet is sound when its edge is there and
  // no subface lies at that edge.
  triface t;
  if (f.sh == dummysh && tetpool != nullptr && tetpool->livecount > 0 &&
      tetatlooseseg(g, &t)) {
    std::vector<triface> ring;
    bool closed;
    face first;
    collectring(e1, e2, t, true, ring, closed, &first);
    if (first.sh == dummysh) return 0;
  }
  if (f.sh == dummysh) {
    std::printf("  !! !! Wrong subsegment-subface connection.\n");
    std::printf("    Subsegment: ");
    printsh(&g);
    return 1;
  }
  auto fault = [&](face* bad) {
    std::printf("  !! !! Wrong subsegment-subface connection.\n");
    std::printf("    Subsegment : ");
    printsh(&g);
    if (bad != nullptr) {
      std::printf("    Subface : ");
      printsh(bad);
    }
    return 1;
  };
  if (!hasedge(f, e1, e2)) return fault(&f);
  face cur = f;
  for (int steps = 0; steps < 999; steps++) {
    face next;
    sneighbor(cur, next);
    // An edge on the border of an open surface has no ring to close.
    if (next.sh == dummysh || next.sh == f.sh) return 0;
    if (!hasedge(next, e1, e2)) return fault(&next);
    cur = next;
  }
  return fault(nullptr);
}

}  // namespace QEMBRA_NS
