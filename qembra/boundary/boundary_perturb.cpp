// Breaking cocircular facet vertices before segment recovery: neighbouring
// subfaces whose four corners share a circle get a break point near the
// circumcentre of one of them (its periodic partner too); a segment that
// the point would encroach upon is split near its midpoint first.
#include <cstdio>
#include <memory>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::memorypool memorypool;

// The two badface pools live for one perturbation call; every way out
// frees them and leaves the mesh without them.
struct perturbpools {
  qembramesh& m;
  explicit perturbpools(qembramesh& m) : m(m) {
    m.encsubpool = new memorypool((int)sizeof(qembramesh::badface), 4092,
                                  WORD_POINTER, 0);
    m.encsegpool = new memorypool((int)sizeof(qembramesh::badface), 4092,
                                  WORD_POINTER, 0);
  }
  ~perturbpools() {
    delete m.encsubpool;
    delete m.encsegpool;
    m.encsubpool = nullptr;
    m.encsegpool = nullptr;
  }
};

}  // namespace

bool qembramesh::checksub4cocir(face* testsub, double eps, bool once, bool enqflag) {
  face s = *testsub;
  useabovepoint(s);
  for (int k = 0; k < 3; k++, snextedge(s)) {
    face g, n;
    ssubseg(s, g);
    if (g.sh != dummysh) continue;
    sneighbor(s, n);
    if (n.sh == dummysh) continue;
    if (once && !(s.sh < n.sh)) continue;
    const point a = sorg(s), b = sdest(s), c = sapex(s), d = sapex(n);
    const double t = insphere(a, b, c, abovepoint, d);
    if (!(t == 0.0 || (eps > 0.0 && iscospheric(a, b, c, abovepoint, d, t, eps)))) continue;
    if (enqflag && encsubpool != nullptr) {
      badface* item = static_cast<badface*>(encsubpool->alloc());
      *item = badface();
      item->ss = s;
      item->forg = a;
      item->fdest = b;
      item->fapex = c;
      item->foppo = d;
      setshellqueue(s.sh, item);
    }
    if (behavior->verbose > 1) {
      std::printf("    Found set (%d, %d, %d, %d).\n", pointmark(a), pointmark(b), pointmark(c),
                  pointmark(d));
    }
    return true;
  }
  return false;
}

void qembramesh::tallcocirsubs(double eps, bool enqflag) {
  subfacepool->traversalinit();
  face s;
  while ((s.sh = shellfacetraverse(subfacepool)) != nullptr) {
    s.shver = 0;
    checksub4cocir(&s, eps, true, enqflag);
  }
}

void qembramesh::incrperturbvertices(double eps) {
  if (!behavior->quiet) std::printf("Perturbing vertices.\n");
  const long before = pointpool->livecount;
  queue flipque((int)sizeof(badface));
  list cavsublist((int)sizeof(face), nullptr, 256, 128);
  perturbpools pools(*this);
  storepointtets();
  tallcocirsubs(eps, true);
  if (behavior->verbose && encsubpool->livecount > 0) {
    std::printf("  Removing degenerate subfaces.\n");
  }
  perturbrepairencsubs(&cavsublist, &flipque);
  if (behavior->verbose) std::printf("  %ld break points.\n", pointpool->livecount - before);
}

// A point at a random distance below 0.1% of the radius from the
// circumcentre of s, on the side away from s's origin.
qembramesh::point qembramesh::breakpoint(const face& s) {
  double cent[3], r = 0.0;
  circumsphere(sorg(s), sdest(s), sapex(s), nullptr, cent, &r);
  const double d = randgenerator(0.001 * r);
  point p;
  makepoint(&p);
  const point o = sorg(s);
  for (int k = 0; k < 3; k++) p[k] = cent[k] + (cent[k] - o[k]) * (r > 0.0 ? d / r : 0.0);
  return p;
}

// Queues every subsegment at an edge of the cavity's subfaces that p
// encroaches upon; true when one was queued.
bool qembramesh::queueencroachedsegs(point p, list* cavsublist) {
  bool queued = false;
  for (int i = 0; i < cavsublist->len(); i++) {
    face e = *static_cast<face*>((*cavsublist)[i]);
    for (int k = 0; k < 3; k++, snextedge(e)) {
      face g;
      ssubseg(e, g);
      if (g.sh == dummysh || shellqueue(g.sh) != nullptr) continue;
      if (checkseg4encroach(&g, p, nullptr, true)) queued = true;
    }
  }
  return queued;
}

namespace {

// The tetrahedron stored in p when it is live, else none (the outer one).
qembramesh::triface storedtet(const qembramesh& m, qembramesh::point p) {
  qembramesh::triface t;
  t.tet = nullptr;
  double* w = m.point2tet(p);
  if (w == nullptr) return t;
  t.tet = qembramesh::decodeptr(w);
  t.loc = qembramesh::lowbits(w, 3);
  if (t.tet == m.dummytet || qembramesh::isdead(&t)) t.tet = nullptr;
  return t;
}

}  // namespace

// Inserts the break point p into the volume from `start`, then into the
// facet at its place `s` (located there before); the facet stays Delaunay.
void qembramesh::insertbreakpoint(point p, face* s, triface start, queue* flipque) {
  locateresult where = locatesub(p, s, 0, 0.0);
  insertsiteresult r = insertsite(p, &start, false, flipque);
  if (r == OUTSIDESITE) inserthullsite(p, &start, flipque);
  if (steinerbudget > 0) steinerbudget--;
  setpoint2tet(p, encode(start.tet, start.loc));
  flip(flipque, nullptr);
  if (where == ONFACE || where == INTET) {
    splitsubface(p, s, flipque);
  } else if (where == ONEDGE) {
    splitsubedge(p, s, flipque);
  } else {
    flipque->clear();
  }
  setpointtype(p, FACETPOINT);
  flipsub(flipque);
}

// The partner of break point p on the periodic partner facet of s.
void qembramesh::insertpbcbreakpoint(point p, face* s, queue* flipque) {
  point q;
  makepoint(&q);
  face partner;
  getsubpbcsympoint(p, s, q, &partner);
  if (partner.sh == dummysh || partner.sh == nullptr) {
    pointdealloc(q);
    return;
  }
  setpoint2pbcpt(p, q);
  setpoint2pbcpt(q, p);
  setpointtype(q, FACETPOINT);
  useabovepoint(partner);
  insertbreakpoint(q, &partner, storedtet(*this, sorg(partner)), flipque);
  useabovepoint(*s);
}

void qembramesh::perturbrepairencsubs(list* cavsublist, queue* flipque) {
  while (encsubpool->livecount > 0 && steinerbudget != 0) {
    encsubpool->traversalinit();
    badface* b;
    while (steinerbudget != 0 && (b = badfacetraverse(encsubpool)) != nullptr) {
      face s = b->ss;
      if (isdeadshell(s.sh) || sorg(s) != b->forg || sdest(s) != b->fdest ||
          sapex(s) != b->fapex) {
        if (!isdeadshell(s.sh) && shellqueue(s.sh) == b) setshellqueue(s.sh, nullptr);
        badfacedealloc(encsubpool, b);
        continue;
      }
      setshellqueue(s.sh, nullptr);
      if (behavior->verbose > 1) {
        std::printf("  Get subface (%d, %d, %d).\n", pointmark(sorg(s)), pointmark(sdest(s)),
                    pointmark(sapex(s)));
      }
      point p = breakpoint(s);
      useabovepoint(s);
      face at = s;
      locateresult where = locatesub(p, &at, 1, 0.0);
      // A break point that lands in a merged facet bent away from s's
      // plane goes onto the plane of the subface it splits.
      if (where != OUTSIDE && ontosubfaceplane(p, s, at, 100.0 * behavior->coplanartolerance)) {
        where = locatesub(p, &at, 1, 0.0);
      }
      if (where == OUTSIDE) {
        face g;
        ssubseg(at, g);
        if (g.sh != dummysh && shellqueue(g.sh) == nullptr) {
          if (behavior->verbose > 2) {
            std::printf("    Queuing boundary segment (%d, %d).\n", pointmark(sorg(g)),
                        pointmark(sdest(g)));
          }
          queueencseg(&g, sorg(g), sdest(g));
        }
        pointdealloc(p);
        // No segment to split first: retrying would never end.
        if (encsegpool->livecount == 0) {
          badfacedealloc(encsubpool, b);
          continue;
        }
        perturbrepairencsegs(flipque);
        setshellqueue(s.sh, b);
        continue;
      }
      cavsublist->append(&at);
      collectcavsubs(p, cavsublist);
      const bool encroaches = queueencroachedsegs(p, cavsublist);
      cavsublist->clear();
      if (encroaches) {
        pointdealloc(p);
        perturbrepairencsegs(flipque);
        setshellqueue(s.sh, b);
        continue;
      }
      if (haspbc && shellpbcgroup(s) >= 0) insertpbcbreakpoint(p, &s, flipque);
      triface start = storedtet(*this, sorg(s));
      if (start.tet == nullptr) start = storedtet(*this, sdest(s));
      insertbreakpoint(p, &at, start, flipque);
      badfacedealloc(encsubpool, b);
    }
  }
}

// Splits subsegment g (ends a, b) at a point near its midpoint, in the
// volume and in every facet at it.
void qembramesh::splitqueuedseg(face g, point a, point b, queue* flipque) {
  if (behavior->verbose > 1) std::printf("  Get seg (%d, %d).\n", pointmark(a), pointmark(b));
  const double h = vec::dist(a, b) / 2.0;
  const double d = randgenerator(0.001 * h);
  point p;
  makepoint(&p);
  for (int k = 0; k < 3; k++) {
    const double m = 0.5 * (a[k] + b[k]);
    p[k] = m + (m - a[k]) * (h > 0.0 ? d / h : 0.0);
  }
  setpointtype(p, SEGSTEINERPOINT);
  setpoint2sh(p, encode(g.sh, g.shver));
  if (haspbc) mirrorprotectpoint(p, g, nullptr, flipque);
  triface start = storedtet(*this, a);
  if (start.tet == nullptr) start = storedtet(*this, b);
  insertsiteresult r = insertsite(p, &start, false, flipque);
  if (r == OUTSIDESITE) inserthullsite(p, &start, flipque);
  if (steinerbudget > 0) steinerbudget--;
  setpoint2tet(p, encode(start.tet, start.loc));
  flip(flipque, nullptr);
  face at = g;
  if (locateseg(p, &at) == ONEDGE) {
    face sub = shellword(at.sh, 0);
    splitsubedge(p, &sub, flipque);
  } else {
    collectflipedges(p, &at, flipque);
  }
  flipsub(flipque);
}

void qembramesh::perturbrepairencsegs(queue* flipque) {
  encsegpool->traversalinit();
  badface* b;
  while (steinerbudget != 0 && (b = badfacetraverse(encsegpool)) != nullptr) {
    face g = b->ss;
    if (!isdeadshell(g.sh)) {
      setshellqueue(g.sh, nullptr);
      if (sorg(g) == b->forg && sdest(g) == b->fdest) splitqueuedseg(g, b->forg, b->fdest, flipque);
    }
    badfacedealloc(encsegpool, b);
  }
}

}  // namespace QEMBRA_NS
