// The consistency walks every version runs: checkmesh over the tetrahedra
// (every one negatively oriented, every neighbour link answered by the
// neighbour's link back) and checkshells over the subfaces and
// subsegments, whose record checks are each version's own; and the
// summary they print. They only read the mesh and report every fault
// they find.
#include <cstdio>

#include "qembra/mesh/mesh_structure.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

int qembramesh::checkmesh() {
  if (!behavior->quiet) std::printf("  Checking consistency of mesh...\n");
  int horrors = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    double o = orient3d(org(t), dest(t), apex(t), oppo(t));
    if (o >= 0.0) {
      std::printf("  !! !! %s ", o > 0.0 ? "Inverted" : "Degenerated");
      printtet(&t);
      std::printf("  orient3d = %.17g.\n", o);
      horrors++;
    }
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      tetneighbor(t, n);
      if (n.tet == dummytet) continue;
      triface back;
      tetneighbor(n, back);
      if (back.tet == t.tet && back.loc == t.loc) continue;
      std::printf("  !! !! Asymmetric tetra-tetra bond:\n");
      if (back.tet == t.tet) std::printf("   (Right tetrahedron, wrong orientation)\n");
      std::printf("    First ");
      printtet(&t);
      std::printf("    Second (nonreciprocating) ");
      printtet(&n);
      horrors++;
    }
  }
  reportcount(horrors, "  In my studied opinion, the mesh appears to be consistent.\n");
  return horrors;
}

// The summary shared by checkmesh and the flips' self checks.
void qembramesh::reportcount(int horrors, const char* fine) const {
  if (horrors == 0) {
    if (!behavior->quiet) std::printf("%s", fine);
  } else if (horrors == 1) {
    std::printf("  !! !! !! !! Precisely one festering wound discovered.\n");
  } else {
    std::printf("  !! !! !! !! %d abominations witnessed.\n", horrors);
  }
}

int qembramesh::checkshells() {
  if (!behavior->quiet) std::printf("  Checking consistency of the mesh boundary...\n");
  int horrors = 0;
  if (subfacepool != nullptr) {
    subfacepool->traversalinit();
    while (shellface rec = shellfacetraverse(subfacepool)) {
      face s;
      s.sh = rec;
      horrors += checksubfacesides(s);
      horrors += checksubfaceedges(s);
    }
  }
  if (subsegpool != nullptr) {
    subsegpool->traversalinit();
    while (shellface rec = shellfacetraverse(subsegpool)) {
      face g;
      g.sh = rec;
      horrors += checksubsegment(g);
    }
  }
  if (horrors > 0) {
    std::printf("  !! !! !! !! %d boundary connection viewed with horror.\n", horrors);
  } else if (!behavior->quiet) {
    std::printf("  Mesh boundaries connected correctly.\n");
  }
  return horrors;
}

}  // namespace QEMBRA_NS
