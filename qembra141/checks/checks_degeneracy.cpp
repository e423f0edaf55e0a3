// The degeneracy check of the point set: no five corners of two
// neighbouring tetrahedra on one sphere.
#include <cstdio>

#include "qembra141/checks/checks_faces.h"

namespace qembra_141 {

void qembramesh::checkdegeneracy(double eps) {
  if (!behavior->quiet) std::printf("  Checking degeneracies in the point set...\n");
  int horrors = 0;
  checks::eachinteriorface(*this, false, [&](const triface& t, point q) {
    const point o = org(t), d = dest(t), a = apex(t), p = oppo(t);
    const double sign = insphere(d, o, a, p, q);
    if (sign != 0.0 && !(eps > 0.0 && iscospheric(d, o, a, p, q, sign, eps))) return;
    std::printf("  !! Degenerate set (%d, %d, %d, %d, %d).\n", pointmark(o), pointmark(d),
                pointmark(a), pointmark(p), pointmark(q));
    horrors++;
  });
  if (horrors > 0) {
    std::printf("  !! !! !! !! %d obscenities viewed with horror.\n", horrors);
  } else if (!behavior->quiet) {
    std::printf("  The point set is non-degenerate.\n");
  }
}

}  // namespace qembra_141
