// The steps of a point's cavity that every version takes alike: the check
// of a tetrahedron cavity's boundary faces against the point and the
// peeling of the tetrahedra that hide one from it, the edges of
// a subface cavity, the release of the tetrahedron cavities, and the
// cavity's lines at -VVV.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "qembra/cavity/cavity_lists.h"
#include "qembra/mesh/mesh_structure.h"
#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {

bool qembramesh::validatebowatcavityquad(point bp, list* ceillist, double maxcosd) {
  int badcount = 0;
  for (int i = 0; i < ceillist->len(); i++) {
    triface t = cavitylists::tetitem(ceillist, i);
    if (!infected(t)) continue;
    if (bowatfacehidden(bp, t, maxcosd)) {
      uninfect(t);
      badcount++;
    }
  }
  return badcount == 0;
}

bool qembramesh::bowatfacehidden(point bp, triface t, double maxcosd) {
  // At the even version the tetrahedron's own fourth corner lies on the
  // negative side; the point must lie strictly there too.
  t.ver &= ~1;
  const point a = org(t), b = dest(t), c = apex(t);
  if (orient3d(a, b, c, bp) >= 0.0) return true;
  if (maxcosd > -1.0) {
    double cosmaxd;
    tetalldihedral(a, b, c, bp, nullptr, &cosmaxd, nullptr);
    return maxcosd > cosmaxd;
  }
  return false;
}

// Takes off the tetrahedra the validation unmarked, and layer after layer
// those a face of theirs bared hides from bp, until bp sees every
// boundary face. A face once seen stays seen, so each layer tests only the
// faces the last one bared: where a point's cavity holds thousands of
// needles to peel one layer at a time, testing the whole boundary again
// after each would cost the square of the cavity. The boundary is then
// listed as the cavity's tetrahedra give it.
void qembramesh::peelbowatcavityquad(point bp, list* tetlist, list* ceillist, double maxcosd) {
  std::vector<triface> taken, bared;
  for (int i = 0; i < tetlist->len(); i++) {
    const triface t = cavitylists::tetitem(tetlist, i);
    if (!infected(t)) taken.push_back(t);
  }
  while (!taken.empty()) {
    bared.clear();
    for (triface u : taken) {
      for (u.loc = 0; u.loc < 4; u.loc++) {
        if (bowatsubface(u).sh != dummysh) continue;
        triface t;
        tetneighbor(u, t);
        if (t.tet != dummytet && infected(t)) bared.push_back(t);
      }
    }
    taken.clear();
    for (const triface& t : bared) {
      if (infected(t) && bowatfacehidden(bp, t, maxcosd)) {
        uninfect(t);
        taken.push_back(t);
      }
    }
  }
  int kept = 0;
  for (int i = 0; i < tetlist->len(); i++) {
    if (!infected(cavitylists::tetitem(tetlist, i))) continue;
    if (kept != i) std::memcpy((*tetlist)[kept], (*tetlist)[i], (size_t)tetlist->itemsize);
    kept++;
  }
  tetlist->count = kept;
  rebuildbowatceil(tetlist, ceillist);
}

bool qembramesh::subcavityedge(const face& f, const face* bpseg, list* subceillist,
                               face& g) const {
  face seg;
  ssubseg(f, seg);
  if (seg.sh != dummysh) {
    // The segment that carries the point lies inside the cavity, every
    // other one bounds it.
    if (bpseg == nullptr || seg.sh != bpseg->sh) subceillist->append(&f);
    return true;
  }
  sneighbor(f, g);
  // An edge without a neighbour bounds the cavity like a segment.
  if (g.sh == dummysh) {
    subceillist->append(&f);
    return true;
  }
  return false;
}

void qembramesh::subcavityshrunk(const face* bpseg, list* sublist, list* subceillist,
                                  int dropped) {
  if (behavior->verbose > 2) std::printf("    Removed %d subfaces from CBC(p).\n", dropped);
  subceillist->clear();
  for (int i = 0; i < sublist->len(); i++) {
    face f = cavitylists::subitem(sublist, i);
    for (int j = 0; j < 3; j++, snextedge(f)) {
      // The ring round a segment that bounds one facet only leads back to
      // f itself, which is marked: the segment is an edge of the cavity
      // all the same, or the new subfaces would leave it hanging.
      face seg;
      ssubseg(f, seg);
      if (seg.sh != dummysh && (bpseg == nullptr || seg.sh != bpseg->sh)) {
        subceillist->append(&f);
        continue;
      }
      face g;
      sneighbor(f, g);
      if (g.sh == dummysh || !infected(g)) subceillist->append(&f);
    }
  }
  if (behavior->verbose > 2) {
    std::printf("    Update CBC(p): %d subs, %d edges.\n", sublist->len(), subceillist->len());
  }
}

namespace {

// Whether a subface other than f in the ring around the segment at f's
// edge lies in a subface cavity.
bool ringmarked(qembramesh& m, const qembramesh::face& f) {
  const qembramesh::point a = qembramesh::sorg(f), b = qembramesh::sdest(f);
  qembramesh::face g;
  qembramesh::sneighbor(f, g);
  for (long steps = 0; g.sh != m.dummysh && g.sh != f.sh; steps++) {
    if (qembramesh::infected(g)) return true;
    if (steps > m.subfacepool->livecount) return false;
    m.findedge(&g, a, b);
    qembramesh::face next;
    qembramesh::sneighbor(g, next);
    g = next;
  }
  return false;
}

}  // namespace

bool qembramesh::subcavityunfit(const face* bpseg, list* sublist, list* subceillist) {
  // Across a segment the new subfaces of both sides would be one and the
  // same triangle on the point, and no new tetrahedron would keep the
  // segment. A vertex met more than twice pinches the boundary: its new
  // edge to the point would carry more than two subfaces of the facet.
  std::vector<point> corners;
  corners.reserve(2 * (size_t)subceillist->len());
  for (int i = 0; i < subceillist->len(); i++) {
    const face f = cavitylists::subitem(subceillist, i);
    face seg;
    ssubseg(f, seg);
    const bool split = bpseg != nullptr && seg.sh == bpseg->sh;
    if (seg.sh != dummysh && !split && ringmarked(*this, f)) return true;
    corners.push_back(sorg(f));
    corners.push_back(sdest(f));
  }
  std::sort(corners.begin(), corners.end());
  for (size_t i = 2; i < corners.size(); i++) {
    if (corners[i] == corners[i - 2]) return true;
  }
  for (int i = 0; i < sublist->len(); i++) {
    const face f = cavitylists::subitem(sublist, i);
    for (point c : {sorg(f), sdest(f), sapex(f)}) {
      if (!std::binary_search(corners.begin(), corners.end(), c)) return true;
    }
  }
  return false;
}

void qembramesh::releasesubcavity(list*& sublist) {
  for (int j = 0; j < sublist->len(); j++) uninfect(cavitylists::subitem(sublist, j));
  delete sublist;
  sublist = nullptr;
}

void qembramesh::releasetetcavities(int n, list** tetlists, list** ceillists) {
  for (int i = 0; i < n; i++) {
    if (tetlists[i] != nullptr) {
      for (int j = 0; j < tetlists[i]->len(); j++) uninfect(cavitylists::tetitem(tetlists[i], j));
      delete tetlists[i];
      tetlists[i] = nullptr;
    }
    if (ceillists != nullptr) {
      delete ceillists[i];
      ceillists[i] = nullptr;
    }
  }
}

void qembramesh::reportcavity(const char* part, point bp, int items, const char* itemkind,
                              int bounds, const char* boundkind) const {
  if (behavior->verbose > 2) {
    std::printf("    Collect %s(%d): %d %s, %d %s.\n", part, pointmark(bp), items, itemkind, bounds,
                boundkind);
  }
}

}  // namespace QEMBRA_NS
