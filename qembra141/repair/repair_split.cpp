// Removal of a sliver by a new point at the middle of its worst edge (or at
// the segment's split point), inserted through a Bowyer-Watson cavity that
// is trimmed so that no new tetrahedron is a worse sliver. The point keeps
// the refinement's spacing from the cavity's vertices: a sliver split
// never crowds points together.
#include <initializer_list>
#include <memory>

#include "qembra141/refine/refine_repair.h"
#include "qembra141/repair/repair_pool.h"

namespace qembra_141 {
namespace repairing {
namespace {

// The cavity arrays of one insertion; `nmax` quadrants and subface
// cavities (a segment may replace them by larger ones).
struct cavity {
  explicit cavity(int size) : nmax(size) {
    for (Q::list*** a : {&sub, &subceil, &tet, &ceil}) *a = new Q::list*[size]();
  }
  ~cavity() {
    for (Q::list** a : {sub, subceil, tet, ceil}) {
      for (int i = 0; i < nmax; i++) delete a[i];
      delete[] a;
    }
  }
  cavity(const cavity&) = delete;
  cavity& operator=(const cavity&) = delete;
  Q::list **sub, **subceil, **tet, **ceil;
  int nmax, n = 0;
};

Q::point midpoint(Q& m, const Q::triface& t, int type) {
  const Q::point a = Q::org(t), b = Q::dest(t);
  const double c[3] = {0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1]), 0.5 * (a[2] + b[2])};
  return repair::newpoint(m, c, type);
}

// The new point goes in: its size, and its new tetrahedra tested.
// A point in the volume has no subface lists.
void settle(Q& m, Q::point p, Q::face* seg, cavity& c, Q::list* verlist, bool volume) {
  m.bowatinsertsite(p, seg, c.n, volume ? nullptr : c.sub, volume ? nullptr : c.subceil, c.tet, c.ceil, verlist, nullptr, false,
                    false, false);
  m.setnewpointsize(p, verlist);
  for (int i = 0; i < c.n; i++) {
    Q::list* l = c.ceil[i];
    for (int k = 0; l != nullptr && k < l->len(); k++) {
      Q::triface t = *static_cast<Q::triface*>((*l)[k]);
      if (t.tet[4] == nullptr) continue;
      t.ver = 0;
      m.checktet4sliver(&t, false, true);
    }
  }
}

// Whether the cavity takes every tetrahedron around a loose subsegment's
// edge: the split is refused, the subsegment kept.
bool swallowsloose(Q& m, const cavity& c) {
  for (int i = 0; i < c.n; i++) {
    if (m.swallowsloose(c.tet[i], false)) return true;
  }
  return false;
}

// The subsegment at t's edge or, failing that, at the opposite edge.
Q::face segmentat(Q& m, const Q::triface& t, const Q::triface& opposite) {
  Q::face seg = {m.dummysh, 0};
  if (!m.behavior->withshells) return seg;
  Q::triface h = t;
  m.tsspivot(&h, &seg);
  if (seg.sh != m.dummysh) return seg;
  h = opposite;
  m.tsspivot(&h, &seg);
  return seg;
}

bool periodicsegment(const Q& m, const Q::face& seg) {
  const int segno = m.shellmark(seg.sh);
  return m.segpbcindex != nullptr && segno >= 1 && m.segpbcindex[segno - 1] < m.segpbcindex[segno];
}

bool splitsegment(Q& m, Q::badface* b, Q::face seg, Q::list* verlist) {
  if (m.haspbc && periodicsegment(m, seg)) return false;
  // A loose subsegment bounds no facet to form the cavity in: it stays.
  if (repair::isloose(m, seg)) return false;
  seg.shver = 0;
  Q::point refpt = nullptr;
  m.checkseg4encroach(&seg, nullptr, &refpt, false);
  Q::point p = repair::newpoint(m, nullptr, Q::SEGMENT_STEINER);
  m.getsplitpoint(Q::sorg(seg), Q::sdest(seg), refpt, p);
  repair::setshelllink(m, p, seg);
  const double bound = refpt != nullptr ? -1.0 : b->key;
  cavity c(128);
  m.formbowatcavity(p, &seg, nullptr, &c.n, &c.nmax, c.sub, c.subceil, c.tet, c.ceil);
  const bool done = repair::spacedfrom(m, p, c.ceil, c.n) &&
                    m.trimbowatcavity(p, &seg, c.n, c.sub, c.subceil, c.tet, c.ceil, bound);
  if (done) {
    settle(m, p, &seg, c, verlist, false);
    (refpt != nullptr ? m.smoothcdtsegpt : m.smoothsegpt)++;
  } else {
    repair::discard(m, p);
    (refpt != nullptr ? m.unsmoothcdtsegpt : m.unsmoothsegpt)++;
  }
  m.releasebowatcavity(&seg, c.n, c.sub, c.subceil, c.tet, c.ceil);
  return done;
}

bool splitfacet(Q& m, Q::badface* b, Q::face sub, const Q::triface& edge, Q::list* verlist) {
  if (m.haspbc && m.shellpbcgroup(sub.sh) >= 0) return false;
  Q::point p = midpoint(m, edge, Q::FACET_STEINER);
  repair::setshelllink(m, p, sub);
  cavity c(2);
  m.formbowatcavity(p, nullptr, &sub, &c.n, nullptr, c.sub, c.subceil, c.tet, c.ceil);
  const bool done = repair::spacedfrom(m, p, c.ceil, c.n) &&
                    m.trimbowatcavity(p, nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil, b->key) &&
                    !swallowsloose(m, c);
  if (done) {
    settle(m, p, nullptr, c, verlist, false);
    m.smoothsubpt++;
  } else {
    repair::discard(m, p);
    m.unsmoothsubpt++;
  }
  m.releasebowatcavity(nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil);
  return done;
}

bool splitvolume(Q& m, Q::badface* b, Q::list* verlist) {
  Q::triface t = b->tt;
  Q::point p = midpoint(m, t, Q::VOLUME_STEINER);
  cavity c(1);
  c.n = 1;
  c.tet[0] = repair::worklist((int)sizeof(Q::triface), 1024);
  c.ceil[0] = repair::worklist((int)sizeof(Q::triface), 1024);
  t.ver = 0;
  Q::infect(t);
  c.tet[0]->append(&t);
  m.formbowatcavityquad(p, c.tet[0], c.ceil[0]);
  const bool done = repair::spacedfrom(m, p, c.ceil, 1) &&
                    m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, c.tet, c.ceil, b->key) &&
                    !swallowsloose(m, c);
  if (done) {
    settle(m, p, nullptr, c, verlist, true);
    m.smoothvolpt++;
  } else {
    repair::discard(m, p);
    for (int i = 0; i < c.tet[0]->len(); i++) Q::uninfect(*static_cast<Q::triface*>((*c.tet[0])[i]));
    m.unsmoothvolpt++;
  }
  return done;
}

}  // namespace
}  // namespace repairing

bool qembramesh::removetetbysplit(badface* remtet) {
  const std::unique_ptr<list> verlist(repair::worklist((int)sizeof(point), 256));
  triface t = remtet->tt;
  t.ver &= ~1;
  triface opposite = t;
  for (opposite.loc = 0; oppo(opposite) != org(t); opposite.loc++) {
  }
  findedge(&opposite, apex(t), oppo(t));
  opposite.ver &= ~1;
  const face seg = repairing::segmentat(*this, t, opposite);
  if (seg.sh != dummysh) return repairing::splitsegment(*this, remtet, seg, verlist.get());
  if (behavior->withshells) {
    const triface faces[4] = {t, repairing::otherface(t), opposite, repairing::otherface(opposite)};
    for (int i = 0; i < 4; i++) {
      face sub;
      tspivot(faces[i], sub);
      if (sub.sh == dummysh) continue;
      return repairing::splitfacet(*this, remtet, sub, i < 2 ? t : opposite, verlist.get());
    }
  }
  return repairing::splitvolume(*this, remtet, verlist.get());
}

}  // namespace qembra_141
