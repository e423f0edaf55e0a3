// Break points in facets: each queued degenerate subface gets a point near
// its circumcentre, inserted into the tetrahedralization and the facet (and
// its periodic partner on the partner facet); a point beyond a subsegment,
// or encroaching upon one, is given up for splits of those subsegments.
#include <cstdio>

#include "qembra141/recovery/recovery_perturb.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;
using namespace perturbation;

// Walks over the queue; each one that keeps an entry has split at least
// one subsegment, and the splits shrink what is left to split. The bound
// only guards against a walk that would never settle.
const long kMaxWalks = 4096;

void dropentry(Q& m, Q::badface* b) { m.badfacedealloc(m.badsubpool, b); }

// The entry's point is given up: the queued subsegments are split and the
// entry stays, for a later visit to retry or find it stale.
void encroached(Q& m, Q::point p, const Q::face& s, Q::badface* b, Q::queue* flipqueue) {
  discard(m, p);
  m.perturbrepairencsegs(flipqueue);
  if (liveshell(s)) Q::setshellqueue(s.sh, b);
}

// A subsegment separating p from the subface into the segment pool, as it
// is: its origin and destination recorded, its link set.
void queueboundary(Q& m, const Q::face& seg) {
  Q::badface* e = static_cast<Q::badface*>(m.badsegpool->alloc());
  *e = Q::badface();
  e->ss = seg;
  e->forg = Q::sorg(seg);
  e->fdest = Q::sdest(seg);
  Q::setshellqueue(seg.sh, e);
  if (m.behavior->verbose > 2) {
    std::printf("    Queuing boundary segment (%d, %d).\n", m.pointmark(e->forg),
                m.pointmark(e->fdest));
  }
}

// Queues every subsegment on an edge of the subfaces whose circumcircles
// hold p (from `at` on) that p encroaches upon; true when one was queued.
bool queueencroached(Q& m, Q::point p, const Q::face& at, Q::list* cavitysubs) {
  const long before = m.badsegpool->livecount;
  cavitysubs->append(&at);
  m.collectcavsubs(p, cavitysubs);
  for (int i = 0; i < cavitysubs->len(); i++) {
    Q::face e = *static_cast<Q::face*>((*cavitysubs)[i]);
    for (int k = 0; k < 3; k++, Q::senext(e)) {
      Q::face seg;
      Q::sspivot(e, seg);
      if (seg.sh == m.dummysh || Q::shellqueue(seg.sh) != nullptr) continue;
      m.checkseg4encroach(&seg, p, nullptr, true);
    }
  }
  cavitysubs->clear();
  return m.badsegpool->livecount > before;
}

// The split of the facet at p where locatesub() found it, then the flips
// that make the facet Delaunay again.
void splitfacet(Q& m, Q::point p, Q::face* at, Q::locateresult where, Q::queue* flipqueue) {
  if (where == Q::ONFACE) {
    m.splitsubface(p, at, flipqueue);
  } else if (where == Q::ONEDGE) {
    m.splitsubedge(p, at, flipqueue);
  } else {
    flipqueue->clear();
  }
}

// The partner of p on the periodic partner facet of s, inserted before p.
// A partner that no subface of that facet holds (or that falls on one of
// its vertices) is not made, and false says p must go as well: a break
// point is kept only with its partner.
bool insertpartner(Q& m, Q::point p, Q::face s, Q::queue* flipqueue) {
  Q::point q;
  m.makepoint(&q);
  Q::face there{nullptr, 0};
  const Q::locateresult where = m.getsubpbcsympoint(p, &s, q, &there);
  if (where == Q::OUTSIDE || where == Q::ONVERTEX || !liveshell(there) || there.sh == m.dummysh) {
    discard(m, q);
    return false;
  }
  m.setpoint2pbcpt(p, q);
  m.setpoint2pbcpt(q, p);
  m.setpointtype(q, Q::FACET_STEINER);
  insertvolume(m, q, startat(m, Q::sorg(there), nullptr), flipqueue);
  splitfacet(m, q, &there, where, flipqueue);
  m.flipsub(flipqueue);
  return true;
}

// One visit of a queued subface.
void breaksubface(Q& m, Q::badface* b, Q::list* cavitysubs, Q::queue* flipqueue) {
  const Q::face s = b->ss;
  if (liveshell(s) && Q::shellqueue(s.sh) == b) Q::setshellqueue(s.sh, nullptr);
  if (!liveshell(s) || Q::sorg(s) != b->forg || Q::sdest(s) != b->fdest || Q::sapex(s) != b->fapex) {
    dropentry(m, b);
    return;
  }
  if (m.behavior->verbose > 1) {
    std::printf("  Get subface (%d, %d, %d).\n", m.pointmark(b->forg), m.pointmark(b->fdest),
                m.pointmark(b->fapex));
  }
  double centre[3], rho = 0.0;
  // A subface without a circumcircle has no place for a point.
  if (!m.circumsphere(b->forg, b->fdest, b->fapex, nullptr, centre, &rho)) {
    dropentry(m, b);
    return;
  }
  const Q::point p = shiftedpoint(m, centre, rho, b->forg);
  useabovepoint(m, s);
  Q::face at = s;
  const Q::locateresult where = m.locatesub(p, &at, 1, 0.0);
  if (where == Q::ONVERTEX) {
    // On a vertex already: nothing to break the pair with.
    discard(m, p);
    dropentry(m, b);
    return;
  }
  if (where == Q::OUTSIDE) {
    Q::face seg;
    Q::sspivot(at, seg);
    if (seg.sh == m.dummysh) {
      // Off the facet where no subsegment bounds it: no split can bring
      // the point in.
      discard(m, p);
      dropentry(m, b);
      return;
    }
    queueboundary(m, seg);
    encroached(m, p, s, b, flipqueue);
    return;
  }
  if (queueencroached(m, p, at, cavitysubs)) {
    encroached(m, p, s, b, flipqueue);
    return;
  }
  if (m.haspbc && m.shellpbcgroup(s.sh) >= 0) {
    if (!insertpartner(m, p, s, flipqueue)) {
      discard(m, p);
      dropentry(m, b);
      return;
    }
    useabovepoint(m, s);
  }
  insertvolume(m, p, startat(m, Q::sorg(s), Q::sdest(s)), flipqueue);
  splitfacet(m, p, &at, where, flipqueue);
  m.setpointtype(p, Q::FACET_STEINER);
  m.flipsub(flipqueue);
  dropentry(m, b);
}

}  // namespace

void qembramesh::perturbrepairencsubs(list* cavitysubs, queue* flipqueue) {
  long walks = 0;
  while (badsubpool->livecount > 0 && steinersleft != 0) {
    if (++walks > kMaxWalks) {
      internalerror(
          "Internal error in perturbrepairencsubs():  The break points do not settle.\n");
    }
    badsubpool->traversalinit();
    badface* b;
    while (steinersleft != 0 && (b = badfacetraverse(badsubpool)) != nullptr) {
      breaksubface(*this, b, cavitysubs, flipqueue);
    }
  }
}

}  // namespace qembra_141
