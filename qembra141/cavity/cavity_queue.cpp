// The new elements of an insertion handed to the quality queues (the two
// halves of a split subsegment, the new subfaces, the new tetrahedra) and
// the flips that restore the empty-sphere property around the point.
#include <cmath>

#include "qembra141/cavity/cavity_insert.h"

namespace qembra_141 {
namespace bowat {

void queuesegments(Q& m, Q::point bp, Q::face* splitseg, int n, Q::list** ceillists) {
  Q::face halves[2] = {{splitseg->sh, 0}, Q::shellword(splitseg->sh, 1)};
  for (Q::face& h : halves) {
    h.shver = 0;
    m.checkseg4encroach(&h, nullptr, nullptr, true);
    if (Q::shellqueue(h.sh) != nullptr || !m.areaboundsinuse()) continue;
    const double bound = m.areabound(h.sh);
    const Q::point a = Q::sorg(h), b = Q::sdest(h);
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    if (bound > 0.0 && bound < std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])) {
      m.enqueuebadseg(&h, true);
    }
  }
  m.tallencsegs(bp, n, ceillists);
}

void queuesubfaces(Q& m, Q::point bp, int parts, Q::list** subceillists, int n, Q::list** ceillists) {
  for (int i = 0; i < parts; i++) {
    for (int j = 0; j < subceillists[i]->len(); j++) {
      Q::face s = subitem(subceillists[i], j);
      m.checksub4encroach(&s, nullptr, true);
      if (Q::shellqueue(s.sh) == nullptr && m.areaboundsinuse() && m.areabound(s.sh) > 0.0) {
        m.checksub4badqual(&s, true);
      }
    }
  }
  m.tallencsubs(bp, n, ceillists);
}

void queuetetrahedra(Q& m, int n, Q::list** ceillists) {
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < ceillists[i]->len(); j++) {
      Q::triface t = tetitem(ceillists[i], j);
      m.checktet4badqual(&t, true);
    }
  }
}

void flipnew(Q& m, Q::queue* flipque) { m.repairflipcount += m.flip(flipque, nullptr); }

}  // namespace bowat
}  // namespace qembra_141
