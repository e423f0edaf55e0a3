// Repair of the queued subfaces and tetrahedra: the circumcentre of each is
// inserted by a cavity insertion unless it would encroach upon a subsegment
// or subface (those are repaired first and the element tested again), the
// acceptance rules refuse it, or its cavity fails.
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "qembra/location/location_beyond.h"
#include "qembra/refine/refine_cascade.h"
#include "qembra141/refine/refine_repair.h"

namespace qembra_141 {
namespace repair {
namespace {

// The cavity arrays of a facet point: two quadrants, one subface cavity.
struct facetcavity {
  facetcavity() = default;
  facetcavity(const facetcavity&) = delete;
  facetcavity& operator=(const facetcavity&) = delete;
  // Lists left by an internal error thrown midway.
  ~facetcavity() {
    for (Q::list* l : {sub[0], subceil[0], tet[0], tet[1], ceil[0], ceil[1]}) delete l;
  }
  Q::list* sub[1] = {nullptr};
  Q::list* subceil[1] = {nullptr};
  Q::list* tet[2] = {nullptr, nullptr};
  Q::list* ceil[2] = {nullptr, nullptr};
  int n = 0;
  Q::list** subs() { return sub; }
  Q::list** subceils() { return subceil; }
  Q::list** tets() { return tet; }
  Q::list** ceils() { return ceil; }
};

// Forms and tests the cavity of facet point p on subface s; true when the
// point may go in (the cavity then stays formed, trimmed).
bool formfacetcavity(Q& m, Q::point p, Q::face s, facetcavity& c, Q::list* verlist) {
  Q::list** subs = c.subs();
  Q::list** subceils = c.subceils();
  Q::list** tets = c.tets();
  Q::list** ceils = c.ceils();
  m.formbowatcavity(p, nullptr, &s, &c.n, nullptr, subs, subceils, tets, ceils);
  m.notecavity(c.tet[0]->len() + c.tet[1]->len());
  // Beside a segment beyond reach the refusal is local.
  if (m.besideencroached(p, s, 2, c.ceil)) return false;
  if (m.tallencsegs(p, 2, c.ceil)) return false;
  // The cavity may take every tetrahedron around a subsegment of the
  // facet's boundary, which then is no edge of its boundary faces: beside
  // an inner facet a gap under the hull, whose capped sizes let points come
  // that near, a split point 1.7e-5 from the facet's edge went in and the
  // edge's later splits left slivers of ratio 2.5e5 in the gap. The
  // subsegments at the cavity's subfaces are tested as well.
  if (!m.hullgaps.empty() && m.tallencsegsfsubs(p, c.sub[0])) return false;
  const bool accepted = m.acceptfacpt(p, c.subceil[0], verlist);
  verlist->clear();
  if (!accepted) return false;
  if (!m.trimbowatcavity(p, nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil, -1.0)) return false;
  // Nor may it take every tetrahedron around a loose subsegment's edge:
  // that one is queued to be split first.
  for (int i = 0; i < c.n; i++) {
    if (m.swallowsloose(c.tet[i], true)) return false;
  }
  return true;
}

void release(Q& m, facetcavity& c) {
  m.releasebowatcavity(nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil);
  c.n = 0;
}

[[noreturn]] void coincident(Q& m, const char* where, const char* what, const Q::badface& b,
                             bool tet, Q::point p, Q::point at) {
  char corners[64];
  if (tet) {
    std::snprintf(corners, sizeof corners, "%d, %d, %d, %d", m.pointmark(b.forg),
                  m.pointmark(b.fdest), m.pointmark(b.fapex), m.pointmark(b.foppo));
  } else {
    std::snprintf(corners, sizeof corners, "%d, %d, %d", m.pointmark(b.forg),
                  m.pointmark(b.fdest), m.pointmark(b.fapex));
  }
  internalerror(
      "Internal error in %s():\n  During repairing %s (%s)\n"
      "  New point %d is coincident with an existing vertex %d\n",
      where, what, corners, m.pointmark(p), m.pointmark(at));
}

// The periodic partner of facet point p on subface s: formed, tested and
// inserted on the partner facet; false (nothing inserted) when it cannot
// be, which rejects p as well.
bool insertpartner(Q& m, Q::point p, Q::face s, facetcavity& c, Q::list* verlist, bool chkbadtet) {
  Q::point image = newpoint(m, nullptr, Q::FACET_STEINER);
  Q::face other;
  const Q::locateresult at = m.getsubpbcsympoint(p, &s, image, &other);
  // An image that no subface holds has no cavity to form.
  if (at == Q::ONVERTEX || at == Q::OUTSIDE || other.sh == nullptr) {
    discard(m, image);
    return false;
  }
  release(m, c);
  const bool ok = formfacetcavity(m, image, other, c, verlist);
  if (ok) {
    m.setpoint2pbcpt(p, image);
    m.setpoint2pbcpt(image, p);
    setshelllink(m, image, other);
    m.bowatinsertsite(image, nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil, verlist, nullptr, false,
                      true, chkbadtet);
    m.setnewpointsize(image, verlist);
    spend(m);
    verlist->clear();
  }
  release(m, c);
  if (!ok) discard(m, image);
  return ok;
}

}  // namespace
}  // namespace repair

void qembramesh::repairencsubs(bool chkbadtet) {
  const std::unique_ptr<list> verowner(repair::worklist((int)sizeof(point), 256));
  list* const verlist = verowner.get();
  const double eps = 100.0 * behavior->coplanartol;
  int q = 0;
  while (badsubpool->livecount > 0 && steinersleft != 0 && !stalled()) {
    badface* b = dequeueencsub(&q);
    if (b == nullptr) break;
    face s = b->ss;
    if (s.sh[3] != nullptr && shellqueue(s.sh) == b) setshellqueue(s.sh, nullptr);
    if (s.sh[3] == nullptr) {
      badfacedealloc(badsubpool, b);
      continue;
    }
    if (sorg(s) != b->forg || sdest(s) != b->fdest || sapex(s) != b->fapex) {
      repair::retestsubface(*this, s);
      badfacedealloc(badsubpool, b);
      continue;
    }
    if (behavior->verbose > 1) {
      std::printf("    Dequeuing ensub (%d, %d, %d) [%d].\n", pointmark(b->forg), pointmark(b->fdest),
                  pointmark(b->fapex), q);
    }
    if (q == 2) circumsphere(b->forg, b->fdest, b->fapex, nullptr, b->cent, nullptr);
    const double splitarea = cascade::trianglearea(b->forg, b->fdest, b->fapex);
    point p = repair::newpoint(*this, b->cent, FACET_STEINER);
    repair::setshelllink(*this, p, s);
    point above = facetabovepts != nullptr ? facetabovepts[shellmark(s.sh)] : nullptr;
    if (above != nullptr) {
      abovepoint = above;
    } else {
      getfacetabovepoint(&s);
    }
    face located = s;
    const locateresult at = locatesub(p, &located, 1, eps);
    if (at == ONVERTEX) {
      repair::coincident(*this, "repairencsubs", "encroached subface", *b, false, p, sorg(located));
    }
    // A centre off the facet and outside the mesh goes as one beyond the
    // facet does: inserted, it grows the mesh out of the input.
    if (at == OUTSIDE || location::beyondmesh(*this, p, located, eps * bboxdiagonal)) {
      if (centroidsplits) offfacetkept = true;
      repair::discard(*this, p);
      badfacedealloc(badsubpool, b);
      continue;
    }

    repair::facetcavity c;
    bool accepted = repair::formfacetcavity(*this, p, located, c, verlist) && sinfected(s);
    if (accepted && haspbc && shellpbcgroup(s.sh) >= 0) {
      accepted = repair::insertpartner(*this, p, s, c, verlist, chkbadtet);
      if (accepted) {
        // The partner's insertion left this facet alone: the cavity is
        // formed again around the same subface.
        list** subs = c.subs();
        list** subceils = c.subceils();
        list** tets = c.tets();
        list** ceils = c.ceils();
        formbowatcavity(p, nullptr, &located, &c.n, nullptr, subs, subceils, tets, ceils);
        trimbowatcavity(p, nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil, -1.0);
      }
    }
    if (accepted) {
      bowatinsertsite(p, nullptr, c.n, c.sub, c.subceil, c.tet, c.ceil, verlist, nullptr, true, true,
                      chkbadtet);
      setnewpointsize(p, verlist);
      repair::spend(*this);
      if (!ratioallowed.take(splitarea)) subsplits++;
      repair::release(*this, c);
    } else {
      repair::discard(*this, p);
      repair::release(*this, c);
      if (badsegpool->livecount > 0) {
        const long before = pointpool->livecount;
        repairencsegs(true, chkbadtet);
        if (pointpool->livecount > before && s.sh[3] != nullptr && shellqueue(s.sh) == nullptr) {
          repair::retestsubface(*this, s);
        }
      }
    }
    verlist->clear();
    badfacedealloc(badsubpool, b);
  }
}

namespace repair {
namespace {

// `taken` is a centre that already is a vertex of the mesh: the bad
// tetrahedron's circumsphere is not empty (a mesh read back with -r need not
// be Delaunay across its facets), so no point can go in there.
enum class tetsplit { inserted, refused, outside, taken };

// The work lists of one bad tetrahedron's split.
struct tetlists {
  Q::list* tet;
  Q::list* ceil;
  Q::list* ver;
};

// A point at `at` for the bad tetrahedron of b: inserted, refused (by the
// boundary it encroaches, the spacing rules or its cavity) or outside the
// mesh; nothing of a point that did not go in is left.
tetsplit splitbadtetat(Q& m, const Q::badface& b, const double* at, const tetlists& l) {
  const Q::triface t = b.tt;
  Q::point p = newpoint(m, at, Q::VOLUME_STEINER);
  Q::triface found = t;
  const Q::locateresult where = m.preciselocate(p, &found, m.tetpool->livecount);
  if (where == Q::ONVERTEX || where == Q::OUTSIDE) {
    discard(m, p);
    return where == Q::ONVERTEX ? tetsplit::taken : tetsplit::outside;
  }
  found.ver = 0;
  m.infect(found);
  l.tet->append(&found);
  m.formbowatcavityquad(p, l.tet, l.ceil);
  m.notecavity(l.tet->len());
  Q::list* tetlist = l.tet;
  Q::list* ceillist = l.ceil;
  bool accepted = !m.tallencsegs(p, 1, &ceillist) && !m.tallencsubs(p, 1, &ceillist) &&
                  m.acceptvolpt(p, ceillist, l.ver) &&
                  m.trimbowatcavity(p, nullptr, 1, nullptr, nullptr, &tetlist, &ceillist, -1.0) &&
                  !m.swallowsloose(tetlist, true);
  if (accepted && !m.infected(t)) {
    // The point's cavity misses the bad tetrahedron itself.
    m.outbowatcircumcount++;
    accepted = false;
  }
  if (accepted) {
    m.bowatinsertsite(p, nullptr, 1, nullptr, nullptr, &tetlist, &ceillist, nullptr, nullptr, false,
                      false, true);
    m.setnewpointsize(p, l.ver);
    spend(m);
  } else {
    discard(m, p);
    for (int i = 0; i < tetlist->len(); i++) m.uninfect(*static_cast<Q::triface*>((*tetlist)[i]));
  }
  tetlist->clear();
  ceillist->clear();
  l.ver->clear();
  return accepted ? tetsplit::inserted : tetsplit::refused;
}

// Whether the record still describes a live tetrahedron.
bool badtetcurrent(Q& m, const Q::badface& b) {
  const Q::triface t = b.tt;
  return t.tet[4] != nullptr && m.org(t) == b.forg && m.dest(t) == b.fdest &&
         m.apex(t) == b.fapex && m.oppo(t) == b.foppo;
}

}  // namespace
}  // namespace repair

void qembramesh::repairbadtets() {
  const std::unique_ptr<list> owners[3] = {
      std::unique_ptr<list>(repair::worklist((int)sizeof(triface), 1024)),
      std::unique_ptr<list>(repair::worklist((int)sizeof(triface), 1024)),
      std::unique_ptr<list>(repair::worklist((int)sizeof(point), 256))};
  const repair::tetlists lists{owners[0].get(), owners[1].get(), owners[2].get()};
  while (badtetpool->livecount > 0 && steinersleft != 0 && !volumesplitsstalled()) {
    badface* b = dequeuebadtet();
    if (b == nullptr) break;
    // One beside a segment a hair from a facet stays: its centre would
    // only be refused for the kept pieces or cut the cells there finer.
    if (!repair::badtetcurrent(*this, *b) ||
        (!besidesegs.empty() && leftbeside(b->tt.tet, b->cent))) {
      badfacedealloc(badtetpool, b);
      continue;
    }
    repair::tetsplit done = repair::splitbadtetat(*this, *b, b->cent, lists);
    // In the last volume pass (in every one after cavities spread) a
    // tetrahedron too large, not too long, is the offender: where its
    // centre is refused (often far off, beside the boundary) its
    // centroid, always inside it, splits it as well.
    // A centre that is a vertex already cannot split it in any pass; its
    // centroid can.
    if (done == repair::tetsplit::taken ||
        (done != repair::tetsplit::inserted && (centroidsplits || spreadpasses))) {
      double centroid[3] = {0.0, 0.0, 0.0};
      for (int i = 0; i < 4; i++) {
        for (int k = 0; k < 3; k++) centroid[k] += 0.25 * tetcorner(b->tt.tet, i)[k];
      }
      done = repair::splitbadtetat(*this, *b, centroid, lists);
    }
    if (done == repair::tetsplit::refused) {
      // The boundary the point encroached goes first, then the
      // tetrahedron, if it survived, is judged anew.
      triface t = b->tt;
      const long before = pointpool->livecount;
      if (badsegpool->livecount > 0) repairencsegs(true, true);
      if (badsubpool->livecount > 0) repairencsubs(true);
      if (pointpool->livecount > before && t.tet[4] != nullptr) checktet4badqual(&t, true);
    }
    badfacedealloc(badtetpool, b);
  }
}

}  // namespace qembra_141
