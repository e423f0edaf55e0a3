// The subsegments of a given mesh, on the ring edges where the surface
// creases, changes its marker or branches (the rings and the test are the
// shared source's).
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

void qembramesh::reconsubsegments() {
  const double eps = behavior->coplanartol;
  int number = 1;
  foreachsegmentedge(eps, [&](const face& s) {
    const point a = sorg(s), b = sdest(s);
    face seg;
    makeshellface(subsegpool, &seg);
    seg.sh[3] = a;
    seg.sh[4] = b;
    setshellmark(seg.sh, number++);
    // Round the ring from s; a ring is never longer than the pool.
    face cur = s;
    long steps = 0;
    do {
      ssbond(cur, seg);
      face next;
      spivot(cur, next);
      cur = next;
      if (++steps > subfacepool->livecount) {
        internalerror(
            "Internal error in reconstructmesh():  A ring of subfaces does not close.\n");
      }
    } while (cur.sh != s.sh);
  });
}

}  // namespace qembra_141
