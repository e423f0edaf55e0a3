// The local Delaunay check of a finished mesh: every interior face (the
// conformity check of the boundary is in checks_conforming.cpp).
#include <cstdio>

#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {
// Labels of the face categories, printed with their quotes.
const char* const categorylabel[8] = {"\"T23\"", "\"T32\"",          "\"T22\"",
                                      "\"T44\"", "\"N32\"",          "\"N40\"",
                                      "\"FORBIDDENFACE\"", "\"FORBIDDENEDGE\""};
}  // namespace

int qembramesh::checkdelaunay(double eps, queue* flipqueue) {
  if (!behavior->quiet) std::printf("  Checking Delaunay property of the mesh...\n");
  int horrors = 0;
  tetpool->traversalinit();
  while (tetrahedron rec = tetrahedrontraverse()) {
    triface t;
    t.tet = rec;
    for (t.loc = 0; t.loc < 4; t.loc++) {
      t.ver = 0;
      triface n;
      tetneighbor(t, n);
      // Each interior face once: from the tetrahedron at the lower address.
      if (n.tet == dummytet || !(t.tet < n.tet)) continue;
      point noppo = oppo(n);
      if (oppo(t) == nullptr || noppo == nullptr) continue;
      if (subfaceconstrained && behavior->withshells) {
        face s;
        tetsubface(t, s);
        if (s.sh != dummysh) continue;
      }
      double sign = insphere(dest(t), org(t), apex(t), oppo(t), noppo);
      if (sign <= 0.0) continue;
      if (eps > 0.0 && iscospheric(dest(t), org(t), apex(t), oppo(t), noppo, sign, eps)) continue;
      horrors++;
      if (flipqueue != nullptr) {
        badface* b = static_cast<badface*>(flipqueue->push(nullptr));
        b->tt = t;
        b->noppo = noppo;
        continue;
      }
      std::printf("  !! Non-locally Delaunay face (%d, %d, %d) ", pointmark(org(t)),
                  pointmark(dest(t)), pointmark(apex(t)));
      triface probe = t;
      int category = categorizeface(probe);
      if (category >= 0 && category < 8) std::printf("%s", categorylabel[category]);
      std::printf("\n");
    }
  }
  if (flipqueue != nullptr) return horrors;
  if (horrors > 0) {
    std::printf("  !! !! !! !! %d obscenities viewed with horror.\n", horrors);
  } else if (!behavior->quiet) {
    std::printf("  The mesh is %s.\n", subfaceconstrained ? "constrained Delaunay" : "Delaunay");
  }
  return horrors;
}

}  // namespace QEMBRA_NS
