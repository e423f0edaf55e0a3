// Break points on subsegments: each queued subsegment is split at a point
// near its midpoint, in the tetrahedralization and in every facet at it,
// with a partner on each periodic partner segment.
#include <cmath>
#include <cstdio>

#include "qembra141/recovery/recovery_perturb.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;
using namespace perturbation;

// p, just inserted into the tetrahedralization, into the surface at the
// subsegment `seg`: the edge it lies on is split; a point already at a
// vertex of the chain only has the edges around it flipped.
void splitsurface(Q& m, Q::point p, const Q::face& seg, Q::queue* flipqueue) {
  Q::face at = seg;
  const Q::locateresult where = m.locateseg(p, &at);
  if (where == Q::ONEDGE) {
    Q::face sub = Q::shellword(at.sh, 0);
    m.splitsubedge(p, &sub, flipqueue);
  } else if (where == Q::ONVERTEX) {
    m.collectflipedges(p, &at, flipqueue);
  } else {
    flipqueue->clear();
  }
  m.flipsub(flipqueue);
}

// Whether a subsegment lies in a facet, so that the surface can be split
// at it.
bool infacet(const Q& m, const Q::face& seg) {
  const Q::face sub = Q::shellword(seg.sh, 0);
  return sub.sh != nullptr && sub.sh != m.dummysh && sub.sh[3] != nullptr;
}

// The partners of p on the segments periodic with seg's, each inserted
// where the group's map puts it when that is on an edge of another
// subsegment; any other partner is dropped.
void insertpartners(Q& m, Q::point p, const Q::face& seg, Q::queue* flipqueue) {
  const int mark = m.shellmark(seg.sh);
  if (m.segpbcindex == nullptr || m.segpbctable == nullptr || mark < 1) return;
  for (int i = m.segpbcindex[mark - 1]; i < m.segpbcindex[mark]; i++) {
    Q::point q;
    m.makepoint(&q);
    Q::face from = seg, there{nullptr, 0};
    const Q::locateresult where = m.getsegpbcsympoint(p, &from, q, &there, m.segpbclist[i]);
    if (where != Q::ONEDGE || there.sh == seg.sh || !liveshell(there) || !infacet(m, there)) {
      discard(m, q);
      continue;
    }
    m.setpointtype(q, Q::SEGMENT_STEINER);
    m.setpoint2sh(q, Q::encode(there.sh, there.shver));
    insertvolume(m, q, startat(m, Q::sorg(there), nullptr), flipqueue);
    splitsurface(m, q, there, flipqueue);
  }
}

double distance(const double* a, const double* b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

// Whether v lies on the subsegment ab between its ends within the
// tolerance: a corner of another facet at a T-junction, turned a hair off
// the line. A break point made beside it would be a near twin of it, which
// the later steps cannot tell apart.
bool onsubsegment(const Q& m, Q::point a, Q::point b, Q::point v) {
  return m.liesinsidesubsegment(a, b, v);
}

// The split of one subsegment (origin a, destination b).
void splitsegment(Q& m, const Q::face& seg, Q::point a, Q::point b, Q::queue* flipqueue) {
  if (m.behavior->verbose > 1) {
    std::printf("  Get seg (%d, %d).\n", m.pointmark(a), m.pointmark(b));
  }
  const Q::point on = m.joinedvertexon(a, b, onsubsegment);
  if (on != nullptr) {
    Q::face sub = Q::shellword(seg.sh, 0);
    if (sub.sh == m.dummysh) {
      m.splitlooseseg(on, seg);
    } else {
      m.splitsubedge(on, &sub, flipqueue);
      m.flipsub(flipqueue);
    }
    return;
  }
  double mid[3];
  for (int k = 0; k < 3; k++) mid[k] = 0.5 * (a[k] + b[k]);
  const Q::point p = shiftedpoint(m, mid, 0.5 * distance(a, b), a);
  m.setpointtype(p, Q::SEGMENT_STEINER);
  m.setpoint2sh(p, Q::encode(seg.sh, seg.shver));
  if (m.haspbc) insertpartners(m, p, seg, flipqueue);
  insertvolume(m, p, startat(m, a, b), flipqueue);
  splitsurface(m, p, seg, flipqueue);
}

}  // namespace

void qembramesh::perturbrepairencsegs(queue* flipqueue) {
  badsegpool->traversalinit();
  badface* b;
  while (steinersleft != 0 && (b = badfacetraverse(badsegpool)) != nullptr) {
    const face seg = b->ss;
    const bool live = liveshell(seg);
    if (live && shellqueue(seg.sh) == b) setshellqueue(seg.sh, nullptr);
    // A subsegment split or freed since it was queued is stale.
    if (live && sorg(seg) == b->forg && sdest(seg) == b->fdest) {
      splitsegment(*this, seg, b->forg, b->fdest, flipqueue);
    }
    badfacedealloc(badsegpool, b);
  }
}

}  // namespace qembra_141
