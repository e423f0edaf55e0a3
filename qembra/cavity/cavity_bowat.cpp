// Forming and releasing the cavity of a point: the subfaces and tetrahedra
// whose circumspheres hold it, grown outward from around the point and
// stopped at subfaces and segments, one part per facet around the segment
// or side of the subface that carries the point.
#include "qembra/cavity/cavity_lists.h"
#include "qembra/mesh/mesh_assert.h"
#include "qembra/predicates/predicates.h"
#include "qembra/qembramesh.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace QEMBRA_NS {

namespace {

const int listcapacity = 256;
const int listgrowth = 128;

// A cavity may hold the whole mesh (the flat tetrahedra of a needle-thin
// wedge have circumspheres that hold every point), and its lists are made
// anew for every candidate: they grow by doubling.
qembramesh::list* newcavitylist(int itemsize) {
  auto* l = new qembramesh::list(itemsize, nullptr, listcapacity, listgrowth);
  l->doubles = true;
  return l;
}
qembramesh::list* newfacelist() { return newcavitylist((int)sizeof(qembramesh::face)); }
qembramesh::list* newtetlist() { return newcavitylist((int)sizeof(qembramesh::triface)); }


// Replaces one array of n list pointers by a null-filled one of `size`
// entries; a null array (one the caller does not use) stays null.
void regrow(qembramesh::list**& arr, std::unique_ptr<qembramesh::list*[]>& bigger) {
  if (arr == nullptr) return;
  delete[] arr;
  arr = bigger.release();
}

}  // namespace

// The circumsphere test of the cavity: corners in positive orientation,
// a point on the sphere counts as inside.
bool qembramesh::bowatinsphere(tetrahedron t, point p) const {
  return insphere(t[5], t[4], t[6], t[7], p) >= 0.0;
}

void qembramesh::formbowatcavity(point bp, face* bpseg, face* bpsh, int* n, int* nmax,
                                 list**& sublists, list**& subceillists, list**& tetlists,
                                 list**& ceillists) {
  *n = 0;
  std::vector<face> around;
  if (bpseg != nullptr) {
    bpseg->shver = 0;
    const point pa = sorg(*bpseg), pb = sdest(*bpseg);
    // The subfaces of the cycle at the segment, each turned to run pa -> pb.
    face start = shellword(bpseg->sh, 0);
    findedge(&start, pa, pb);
    face cur = start;
    long steps = 0;
    do {
      around.push_back(cur);
      getnextsface(&cur, nullptr);
      findedge(&cur, pa, pb);
      walkguard(steps, subfacepool->livecount + 1, "formbowatcavity");
    } while (cur.sh != start.sh);
    *n = (int)around.size();
  } else {
    *n = bpsh != nullptr ? 2 : 1;
  }

  if (*n > *nmax) {
    // All four arrays are made before any is swapped, so a failed
    // allocation leaves the caller's arrays as they were.
    std::unique_ptr<list*[]> a(new list*[*n]()), b(new list*[*n]()), c(new list*[*n]()),
        d(new list*[*n]());
    regrow(sublists, a);
    regrow(subceillists, b);
    regrow(tetlists, c);
    regrow(ceillists, d);
    *nmax = *n;
  }

  if (bpseg != nullptr || bpsh != nullptr) {
    QEMBRA_MESH_ASSERT("qembra.cxx", sublists != nullptr && subceillists != nullptr);
  }
  if (bpseg != nullptr) {
    for (int i = 0; i < *n; i++) {
      sublists[i] = newfacelist();
      subceillists[i] = newfacelist();
      infect(around[i]);
      sublists[i]->append(&around[i]);
      formbowatcavitysub(bp, bpseg, sublists[i], subceillists[i]);
    }
  } else if (bpsh != nullptr) {
    sublists[0] = newfacelist();
    subceillists[0] = newfacelist();
    infect(*bpsh);
    sublists[0]->append(bpsh);
    formbowatcavitysub(bp, nullptr, sublists[0], subceillists[0]);
  }

  for (int i = 0; i < *n; i++) {
    tetlists[i] = newtetlist();
    ceillists[i] = newtetlist();
    if (bpseg != nullptr) {
      // Part i lies between facet i (on its handles' side) and the next
      // facet around the segment (on the other side of its handles).
      seedbowatquad(sublists[i], true, tetlists[i]);
      seedbowatquad(sublists[(i + 1) % *n], false, tetlists[i]);
    } else if (bpsh != nullptr) {
      seedbowatquad(sublists[0], i == 0, tetlists[i]);
    }
    if (tetlists[i]->len() > 0) formbowatcavityquad(bp, tetlists[i], ceillists[i]);
  }
}

// Marks and appends the unmarked tetrahedra on one side of the subfaces of
// a subface cavity (version 0).
void qembramesh::seedbowatquad(list* sublist, bool ownside, list* tetlist) {
  for (int j = 0; j < sublist->len(); j++) {
    face h = cavitylists::subitem(sublist, j);
    if (!ownside) sreverse(h);
    triface t;
    subfacetet(h, t);
    if (t.tet == dummytet || infected(t)) continue;
    infect(t);
    tetlist->append(&t);
  }
}

void qembramesh::formbowatcavitysub(point bp, face* bpseg, list* sublist, list* subceillist) {
  growbowatsub(bp, bpseg, sublist, subceillist, nullptr);
  reportcavity("CBC", bp, sublist->len(), "subfaces", subceillist->len(), "edges");
}

bool qembramesh::growbowatsub(point bp, face* bpseg, list* sublist, list* subceillist,
                              const std::vector<shellface>* stopat) {
  for (int i = 0; i < sublist->len(); i++) {
    face f = cavitylists::subitem(sublist, i);
    for (int j = 0; j < 3; j++, snextedge(f)) {
      face g;
      if (subcavityedge(f, bpseg, subceillist, g)) {
        if (stopat != nullptr && boundsat(f, *stopat)) return true;
        continue;
      }
      if (infected(g)) continue;
      const triface t = bowatsidetet(g);
      if (t.tet != dummytet && bowatinsphere(t.tet, bp)) {
        findedge(&g, sdest(f), sorg(f));
        infect(g);
        sublist->append(&g);
      } else {
        subceillist->append(&f);
      }
    }
  }
  return false;
}

bool qembramesh::boundsat(const face& f, const std::vector<shellface>& segs) const {
  face seg;
  ssubseg(f, seg);
  if (seg.sh == dummysh) return false;
  return std::find(segs.begin(), segs.end(), seg.sh) != segs.end();
}

void qembramesh::formbowatcavityquad(point bp, list* tetlist, list* ceillist) {
  growbowatquad(bp, tetlist, ceillist, false);
  reportcavity("BC_i", bp, tetlist->len(), "tets", ceillist->len(), "faces");
}

bool qembramesh::formbowatcavityquaduntil(point bp, list* tetlist, list* ceillist,
                                          const std::vector<shellface>& stopat) {
  if (growbowatquad(bp, tetlist, ceillist, false, &stopat)) return true;
  reportcavity("BC_i", bp, tetlist->len(), "tets", ceillist->len(), "faces");
  return false;
}

void qembramesh::formbowatcavitysegquad(point bp, list* tetlist, list* ceillist) {
  growbowatquad(bp, tetlist, nullptr, true);
  for (int i = 0; i < tetlist->len(); i++) addbowatceil(cavitylists::tetitem(tetlist, i), ceillist);
  reportcavity("BC_i", bp, tetlist->len(), "tets", ceillist->len(), "faces");
}

// Grows a tetrahedron cavity across faces without subfaces. The wide rule
// also takes a neighbour whose circumsphere holds the corner of the
// current tetrahedron across the face. Boundary faces go to `ceillist`
// when one is given; a face once there stays a boundary face, since the
// tetrahedron beyond it failed its (fixed) sphere test.
bool qembramesh::growbowatquad(point bp, list* tetlist, list* ceillist, bool wide,
                               const std::vector<shellface>* stopat) {
  std::vector<bool> met(stopat != nullptr ? stopat->size() : 0, false);
  for (int i = 0; i < tetlist->len(); i++) {
    triface t = cavitylists::tetitem(tetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      face s = bowatsubface(t);
      if (s.sh != dummysh) {
        // A subface of this point's subface cavity lies inside the
        // combined cavity.
        if (ceillist != nullptr && !infected(s)) {
          ceillist->append(&t);
          if (stopat != nullptr && faceonsegments(t, *stopat, met)) return true;
        }
        continue;
      }
      triface u;
      tetneighbor(t, u);
      if (u.tet != dummytet && infected(u)) continue;
      // The outer space bounds the cavity like a subface.
      if (u.tet != dummytet &&
          (bowatinsphere(u.tet, bp) || (wide && bowatinsphere(u.tet, oppo(t))))) {
        infect(u);
        u.ver = 1;
        tetlist->append(&u);
      } else if (ceillist != nullptr) {
        ceillist->append(&t);
        if (stopat != nullptr && faceonsegments(t, *stopat, met)) return true;
      }
    }
  }
  if (roundsbudgets) noteroundcavity(tetlist->len());
  return false;
}

// Marks in `met` the subsegments an edge of t's face joins the ends of;
// whether all of them are met now.
bool qembramesh::faceonsegments(const triface& t, const std::vector<shellface>& segs,
                                std::vector<bool>& met) const {
  const point c[3] = {org(t), dest(t), apex(t)};
  bool all = true;
  for (size_t i = 0; i < segs.size(); i++) {
    const face f{segs[i], 0};
    const point e1 = sorg(f), e2 = sdest(f);
    for (int k = 0; k < 3 && !met[i]; k++) {
      const point a = c[k], b = c[(k + 1) % 3];
      met[i] = (a == e1 && b == e2) || (a == e2 && b == e1);
    }
    all = all && met[i];
  }
  return all;
}

// The subface on the handle's face, dummysh for none (or when subfaces are
// not attached to the tetrahedra).
qembramesh::face qembramesh::bowatsubface(const triface& t) const {
  face s;
  s.sh = dummysh;
  if (subfacesattached()) tetsubface(t, s);
  return s;
}

// The tetrahedron on the handle's side of a subface, or on its other side
// where the handle's side is the outer space.
qembramesh::triface qembramesh::bowatsidetet(const face& s) const {
  triface t;
  subfacetet(s, t);
  if (t.tet == dummytet) {
    face other = s;
    sreverse(other);
    subfacetet(other, t);
  }
  return t;
}

// Appends the faces of t (at its list version) that bound the cavity: no
// subface and an unmarked neighbour (the outer space never is marked), or
// an unmarked subface.
void qembramesh::addbowatceil(const triface& tt, list* ceillist) {
  triface t = tt;
  for (t.loc = 0; t.loc < 4; t.loc++) {
    const face s = bowatsubface(t);
    bool bound;
    if (s.sh == dummysh) {
      triface u;
      tetneighbor(t, u);
      bound = u.tet == dummytet || !infected(u);
    } else {
      bound = !infected(s);
    }
    if (bound) ceillist->append(&t);
  }
}

void qembramesh::releasebowatcavity(face* bpseg, int n, list** sublists, list** subceillists,
                                    list** tetlists, list** ceillists) {
  if (n <= 0) return;
  if (sublists != nullptr) {
    const int parts = bpseg != nullptr ? n : 1;
    for (int i = 0; i < parts; i++) {
      if (sublists[i] == nullptr) continue;
      releasesubcavity(sublists[i]);
      if (subceillists != nullptr) {
        delete subceillists[i];
        subceillists[i] = nullptr;
      }
    }
  }
  releasetetcavities(n, tetlists, ceillists);
}

}  // namespace QEMBRA_NS
