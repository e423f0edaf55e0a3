// Repair of the queued subsegments: each is split at the point the split
// rules give, by an edge split followed by flips or, with -X, by a cavity
// insertion; periodic partners are split first at their images.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "qembra/mesh/mesh_starsearch.h"
#include "qembra141/refine/refine_repair.h"

namespace qembra_141 {
namespace repair {

Q::point newpoint(Q& m, const double* c, int type) {
  Q::point p;
  m.makepoint(&p);
  for (int k = 0; k < 3; k++) p[k] = c != nullptr ? c[k] : 0.0;
  m.setpointtype(p, type);
  return p;
}

void setshelllink(Q& m, Q::point p, const Q::face& s) {
  if (m.behavior->plcinput || m.behavior->reconstruct) m.setpoint2sh(p, Q::encode(s.sh, s.shver));
}

void discard(Q& m, Q::point p) { m.pointdealloc(p); }

void retestsegment(Q& m, Q::face seg) {
  seg.shver = 0;
  if (Q::shellqueue(seg.sh) != nullptr) return;
  m.checkseg4encroach(&seg, nullptr, nullptr, true);
  if (Q::shellqueue(seg.sh) != nullptr || !m.areaboundsinuse()) return;
  const Q::point a = Q::sorg(seg), b = Q::sdest(seg);
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double bound = m.areabound(seg.sh);
  if (bound > 0.0 && bound < std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])) {
    m.enqueuebadseg(&seg, true);
  }
}

void retestsubface(Q& m, Q::face sub) {
  if (Q::shellqueue(sub.sh) != nullptr) return;
  m.checksub4encroach(&sub, nullptr, true);
  if (Q::shellqueue(sub.sh) == nullptr && m.areaboundsinuse() && m.areabound(sub.sh) > 0.0) {
    m.checksub4badqual(&sub, true);
  }
}

Q::list* worklist(int bytes, int capacity) { return new Q::list(bytes, nullptr, capacity, 128); }

bool isloose(const Q& m, const Q::face& seg) { return Q::shellword(seg.sh, 0).sh == m.dummysh; }

namespace {

// The cavity arrays of the segment insertion with -X.
struct bowatarrays {
  explicit bowatarrays(int size) : nmax(size) {
    for (Q::list*** a : {&sub, &subceil, &tet, &ceil}) *a = new Q::list*[size]();
  }
  ~bowatarrays() {
    for (Q::list** a : {sub, subceil, tet, ceil}) {
      for (int i = 0; i < nmax; i++) delete a[i];
      delete[] a;
    }
  }
  Q::list **sub, **subceil, **tet, **ceil;
  int nmax;
};

// Owns its lists, so that an internal error thrown midway frees them.
struct segwork {
  segwork() = default;
  segwork(const segwork&) = delete;
  segwork& operator=(const segwork&) = delete;
  ~segwork() {
    delete verlist;
    delete tetlist;
    delete sublist;
    delete flipque;
    delete cavity;
  }
  Q::list* verlist = nullptr;
  Q::list* tetlist = nullptr;
  Q::list* sublist = nullptr;
  Q::queue* flipque = nullptr;
  bowatarrays* cavity = nullptr;
  bool chkencsub = false, chkbadtet = false;
};

// Inserts p on subsegment seg; false when the cavity of -X failed (the
// point is then discarded).
bool insertsegpoint(Q& m, Q::point p, Q::face seg, segwork& w) {
  bool done = true;
  // A loose subsegment bounds no facet to form a cavity in: it is split at
  // its edge whatever the switch says.
  if (w.cavity == nullptr || isloose(m, seg)) {
    // The point is the split rules' point rounded: off the segment it may
    // lie beyond a face of a nearly flat tetrahedron at the segment, which
    // the split would turn inside out. Such a point is refused.
    if (!m.edgesplitkeepsorientation(p, segmentedge(m, seg))) {
      m.rejsegpts++;
      discard(m, p);
      return false;
    }
    m.splitencseg(p, &seg, w.tetlist, w.sublist, w.verlist, w.flipque, w.chkencsub, w.chkbadtet);
    m.setnewpointsize(p, w.verlist);
  } else {
    bowatarrays& a = *w.cavity;
    int n = 0;
    m.formbowatcavity(p, &seg, nullptr, &n, &a.nmax, a.sub, a.subceil, a.tet, a.ceil);
    done = m.trimbowatcavity(p, &seg, n, a.sub, a.subceil, a.tet, a.ceil, -1.0);
    // Nor may the cavity take every tetrahedron around a loose
    // subsegment's edge: that one is queued to be split first.
    for (int i = 0; done && i < n; i++) done = !m.swallowsloose(a.tet[i], true);
    if (done) {
      m.bowatinsertsite(p, &seg, n, a.sub, a.subceil, a.tet, a.ceil, w.verlist, nullptr, true,
                        w.chkencsub, w.chkbadtet);
      m.setnewpointsize(p, w.verlist);
      spend(m);
    } else {
      discard(m, p);
    }
    m.releasebowatcavity(&seg, n, a.sub, a.subceil, a.tet, a.ceil);
  }
  w.verlist->clear();
  return done;
}

// The images of p on the partner segments of seg's periodic groups, each
// inserted where it falls on another subsegment.
void insertpartners(Q& m, Q::point p, Q::face seg, segwork& w) {
  const int segno = m.shellmark(seg.sh);
  if (m.segpbcindex == nullptr || segno < 1) return;
  for (int k = m.segpbcindex[segno - 1]; k < m.segpbcindex[segno]; k++) {
    Q::point image = newpoint(m, nullptr, Q::SEGMENT_STEINER);
    Q::face other;
    const Q::locateresult at = m.getsegpbcsympoint(p, &seg, image, &other, m.segpbclist[k]);
    if (at != Q::ONEDGE || other.sh == seg.sh) {
      discard(m, image);
      continue;
    }
    setshelllink(m, image, other);
    if (m.steinersleft == 0) {
      discard(m, image);
      continue;
    }
    insertsegpoint(m, image, other, w);
  }
}

// The edge of a loose subsegment among the tetrahedra round one of its
// ends. The walk between its ends goes by orientations, which flat
// tetrahedra round its start (segments a hair apart) can turn away from an
// edge that is there.
bool looseedgeinstar(Q& m, const Q::face& seg, Q::triface* t) {
  Q::triface at{nullptr, 0, 0};
  Q::point other = nullptr;
  m.getsearchtet(seg.sh[3], seg.sh[4], &at, &other);
  return edgeinstar(m, Q::org(at), other, at.tet, t);
}

}  // namespace

Q::triface segmentedge(Q& m, Q::face seg) {
  seg.shver = 0;
  Q::triface t;
  if (isloose(m, seg)) {
    if (!m.tetatlooseseg(seg, &t) && !looseedgeinstar(m, seg, &t))
      internalerror(
          "Internal error in splitencseg():  The edge of a loose subsegment is missing.\n");
  } else {
    Q::face sub = Q::shellword(seg.sh, 0);
    Q::stpivot(sub, t);
    if (t.tet == m.dummytet) {
      Q::sesym(sub);
      Q::stpivot(sub, t);
    }
  }
  m.findedge(&t, Q::sorg(seg), Q::sdest(seg));
  return t;
}
}  // namespace repair

void qembramesh::repairencsegs(bool chkencsub, bool chkbadtet) {
  repair::segwork w;
  w.chkencsub = chkencsub;
  w.chkbadtet = chkbadtet;
  w.verlist = repair::worklist((int)sizeof(point), 256);
  if (behavior->segrepairmode || !loosesegs.empty()) {
    w.tetlist = repair::worklist((int)sizeof(triface), 1024);
    w.sublist = repair::worklist((int)sizeof(face), 256);
    w.flipque = new queue((int)sizeof(badface));
  }
  if (!behavior->segrepairmode) w.cavity = new repair::bowatarrays(128);

  // Each round visits the live entries in pool order, from the pool's
  // first place on; an entry queued meanwhile at a later place is visited
  // in the same round.
  while (badsegpool->livecount > 0 && steinersleft != 0 && !segcascadestalled) {
    long place = -1;
    for (auto* b = static_cast<badface*>(badsegorder.next(badsegpool, &place));
         b != nullptr && steinersleft != 0 && !segcascadestalled;
         b = static_cast<badface*>(badsegorder.next(badsegpool, &place))) {
      const long lookedbefore = lookupsteps;
      face seg = b->ss;
      if (shellqueue(seg.sh) == b) setshellqueue(seg.sh, nullptr);
      // A loose subsegment whose edge is gone has nothing to split.
      triface edge;
      if (seg.sh[3] != nullptr && sorg(seg) == b->forg && sdest(seg) == b->fdest &&
          (!repair::isloose(*this, seg) || tetatlooseseg(seg, &edge))) {
        if (behavior->verbose > 1) {
          std::printf("  Get an enc-seg (%d, %d)\n", pointmark(b->forg), pointmark(b->fdest));
        }
        point refpt = nullptr;
        if (behavior->cdtenforcement) checkseg4encroach(&seg, nullptr, &refpt, false);
        point p = repair::newpoint(*this, nullptr, SEGMENT_STEINER);
        getsplitpoint(b->forg, b->fdest, refpt, p);
        repair::setshelllink(*this, p, seg);
        // A kept piece beside a facet beyond reach stays; the refusal is local.
        if (keptbeside(seg) || !acceptsegpt(p, refpt, &seg) || !segmentmaysplit(seg)) {
          repair::discard(*this, p);
        } else {
          if (haspbc) repair::insertpartners(*this, p, seg, w);
          repair::insertsegpoint(*this, p, seg, w);
          countsegsplit();
        }
      }
      badfacedealloc(badsegpool, b);
      badsegorder.removed(badsegpool, b);
      segmentlookups += lookupsteps - lookedbefore;
    }
  }
}

bool qembramesh::splitencseg(point newpt, face* splitseg, list* tetlist, list* sublist,
                             list* verlist, queue* flipque, bool chkencsub, bool chkbadtet) {
  splitseg->shver = 0;
  const point g0 = sorg(*splitseg);
  triface t = repair::segmentedge(*this, *splitseg);
  splittetedge(newpt, &t, flipque);
  repair::spend(*this);
  flip(flipque, nullptr);

  // The half at g0 and the half beyond the new point.
  face first = {splitseg->sh, 0};
  if (sorg(first) != g0 && sdest(first) != g0)
    internalerror("Internal error in splitencseg():  The mesh is not as this step expects it.\n");
  face second = shellword(first.sh, sdest(first) == newpt ? 1 : 2);
  second.shver = 0;
  repair::retestsegment(*this, first);
  repair::retestsegment(*this, second);

  // A loose subsegment lies in no facet.
  if (chkencsub && !repair::isloose(*this, second)) {
    const face start = shellword(second.sh, 0);
    face cur = start;
    long steps = 0;
    do {
      sublist->append(&cur);
      formstarpolygon(newpt, sublist, verlist);
      for (int i = 0; i < sublist->len(); i++) repair::retestsubface(*this, *static_cast<face*>((*sublist)[i]));
      sublist->clear();
      verlist->clear();
      findedge(&cur, sorg(second), sdest(second));
      face next;
      spivot(cur, next);
      cur = next;
      if (cur.sh == dummysh || ++steps > subfacepool->livecount)
        internalerror(
            "Internal error in splitencseg():  A walk in the mesh does not come back to its "
            "start.\n");
    } while (cur.sh != start.sh);
  }

  t = repair::segmentedge(*this, second);
  tetlist->append(&t);
  formstarpolyhedron(newpt, tetlist, verlist, true);
  bool grew = tallencsegs(newpt, 1, &tetlist);
  if (chkencsub) grew = tallencsubs(newpt, 1, &tetlist);
  if (chkbadtet) {
    for (int i = 0; i < tetlist->len(); i++) checktet4badqual(static_cast<triface*>((*tetlist)[i]), true);
  }
  tetlist->clear();
  return grew;
}

}  // namespace qembra_141
