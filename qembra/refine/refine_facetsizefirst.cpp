// The size test of a subface's centre, taken on its cavity in the facet
// before the cavity in the volume is formed. Near a protected corner the
// same subfaces are fetched again and again by the bad tetrahedra around
// it and their centres refused for their size each time, after a cavity
// of hundreds of tetrahedra was formed and its boundary walked for
// encroached subsegments. The full test looks for encroached subsegments
// first, and queues them: the early refusal is taken only where the centre
// lies in no subsegment's diametral ball at all, so that walk would have
// found and queued nothing, and the answer is the one the full test gives.
// It is tried for a subface whose centre the size test refused last time:
// elsewhere the centre is mostly taken, and the facet cavity would be
// formed twice.
#include "qembra/geometry/geometry_vec.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

const int facelistcapacity = 256;
const int facelistgrowth = 128;

}  // namespace

// True (p refused, counted as the size test counts it) when the vertices
// of p's cavity in the facet of s keep p away and p encroaches on no
// subsegment. The facet cavity stays formed in part 0 of *n = 2 for the
// caller to release; on false nothing is formed (*n = 0).
bool qembramesh::refusedforsizefirst(point p, face* s, list* verlist, int* n, int nmax,
                                     list** sublists, list** subceillists, list** tetlists,
                                     list** ceillists) {
  *n = 0;
  // -Y turns a list entry while it tests, area bounds on subsegments
  // queue them whatever the point, and -VVV names each cavity formed: the
  // full test alone does these.
  if (nmax < 2 || haspbc || behavior->nosplitboundary > 0 || behavior->verbose > 2 ||
      (behavior->quality && hasconstraints)) {
    return false;
  }
  *n = 2;
  sublists[0] = new list((int)sizeof(face), nullptr, facelistcapacity, facelistgrowth);
  subceillists[0] = new list((int)sizeof(face), nullptr, facelistcapacity, facelistgrowth);
  infect(*s);
  sublists[0]->append(s);
  formbowatcavitysub(p, nullptr, sublists[0], subceillists[0]);
  collectfacetvertices(subceillists[0], verlist);
  if (!sizerefuses(p, verlist) || encroachesanyseg(p)) {
    releasebowatcavity(nullptr, *n, sublists, subceillists, tetlists, ceillists);
    *n = 0;
    return false;
  }
  // As the walk for encroached subsegments leaves it.
  frozenencroached = false;
  rejfacptcount++;
  return true;
}

// Whether p lies in the diametral ball of a subsegment (with the test's
// tolerance). Only the balls of p's cell are looked at; a stale one there
// has every record read again before the answer is given.
bool qembramesh::encroachesanyseg(point p) {
  const auto holds = [&](const segballgrid::ball& g) {
    return vec::dist2(g.cent, p) <= g.reach2 && insphereof(g.cent, g.r, p);
  };
  for (int pass = 0; pass < 2; pass++) {
    segballs.follow(subsegpool, behavior->coplanartolerance, pass > 0);
    const segballgrid::scanresult found = segballs.scan(p, holds);
    if (found != segballgrid::stale) return found == segballgrid::held;
  }
  // Not met (every record was read again): the full test decides.
  return true;
}

}  // namespace QEMBRA_NS
