// The subsegments of a given mesh, on the ring edges where facets meet,
// with the input's segment count.
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

void qembramesh::makesubsegments() {
  const double eps = behavior->coplanartolerance;
  const long guard = subfacepool->livecount + 1;
  int segmark = 1;
  foreachsegmentedge(eps, [&](const face& s) {
    point p = sorg(s), q = sdest(s);
    face seg;
    makeshellface(subsegpool, &seg);
    setsorg(seg, p);
    setsdest(seg, q);
    setpointtype(p, SEGMENTPOINT);
    setpointtype(q, SEGMENTPOINT);
    setshellmark(seg, segmark++);
    // Around the ring; the subsegment keeps the last subface visited.
    face cur = s;
    long steps = 0;
    do {
      ssegbond(cur, seg);
      sneighborself(cur);
      walkguard(steps, guard, "reconstructmesh");
    } while (cur.sh != s.sh);
  });
  inputsegmentcount = subsegpool->livecount;
}

}  // namespace QEMBRA_NS
