// The consistency check of the tetrahedra: every one negatively oriented,
// every neighbour link answered by the neighbour's link back.
#include <cstdio>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
typedef qembramesh::triface triface;

// Face 0 of t (version 0) must see the fourth corner on its negative side.
int orientationfault(qembramesh& m, triface t) {
  const double w = orient3d(qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t),
                            qembramesh::oppo(t));
  if (w < 0.0) return 0;
  std::printf("  !! !! %s ", w > 0.0 ? "Inverted" : "Degenerated");
  m.printtet(&t);
  std::printf("  orient3d = %.17g.\n", w);
  return 1;
}

// The neighbour across t's face must link back to t at this face.
int bondfault(qembramesh& m, triface t) {
  triface n;
  qembramesh::sym(t, n);
  if (n.tet == m.dummytet) return 0;
  triface back;
  qembramesh::sym(n, back);
  if (back.tet == t.tet && back.loc == t.loc) return 0;
  std::printf("  !! !! Asymmetric tetra-tetra bond:\n");
  if (back.tet == t.tet) std::printf("   (Right tetrahedron, wrong orientation)\n");
  std::printf("    First ");
  m.printtet(&t);
  std::printf("    Second (nonreciprocating) ");
  m.printtet(&n);
  return 1;
}
}  // namespace

void qembramesh::checkmesh() {
  if (!behavior->quiet) std::printf("  Checking consistency of mesh...\n");
  int horrors = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    horrors += orientationfault(*this, t);
    for (t.loc = 0; t.loc < 4; t.loc++) horrors += bondfault(*this, t);
  }
  if (horrors == 0) {
    if (!behavior->quiet) std::printf("  In my studied opinion, the mesh appears to be consistent.\n");
  } else if (horrors == 1) {
    std::printf("  !! !! !! !! Precisely one festering wound discovered.\n");
  } else {
    std::printf("  !! !! !! !! %d abominations witnessed.\n", horrors);
  }
}

}  // namespace qembra_141
