// Filling a cavity by the Delaunay tetrahedralization of its vertices: the
// small mesh built beside the old one, its faces matched with the cavity's
// fronts, the cavity enlarged by the old tetrahedra behind fronts that no
// face matches, and the carving of what lies inside.
#include <cstdio>
#include <vector>

#include "qembra/mesh/mesh_assert.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::point point;

bool samecorners(point a, point b, point c, point x, point y, point z) {
  return (a == x || a == y || a == z) && (b == x || b == y || b == z) &&
         (c == x || c == y || c == z);
}

}  // namespace

// The small mesh's construction changes the hull entry, the hull count,
// the subface-link flag and the message level; every way out puts them
// back.
qembramesh::savedhull::savedhull(qembramesh& m) : m(m) {
  entry = m.dummytet[0];
  hullfaces = m.hullfacecount;
  linkflag = m.checksubfaces;
  verbose = m.behavior->verbose;
  m.checksubfaces = 0;
  // Messages inside need one -V more; without -V they stay silent.
  if (verbose > 0) m.behavior->verbose--;
}

qembramesh::savedhull::~savedhull() {
  m.dummytet[0] =
      reinterpret_cast<double*>(reinterpret_cast<uintptr_t>(entry) & ~(uintptr_t)4);
  m.hullfacecount = hullfaces;
  m.checksubfaces = linkflag;
  m.behavior->verbose = verbose;
}

void qembramesh::delaunizecavity(list* floorlist, list* ceillist, list* ceilptlist,
                                 list* floorptlist, list* frontlist, list* misfrontlist,
                                 list* newtetlist, list* crossedtetlist, queue* missingshqueue,
                                 queue* flipque) {
  startcavityfill(floorlist, ceillist, ceilptlist, floorptlist, frontlist, misfrontlist,
                  newtetlist);
  initializecavity(floorlist, ceillist, frontlist);
  delaunizecavvertices(nullptr, floorptlist, ceilptlist, newtetlist, flipque);
  while (!identifyfronts(frontlist, misfrontlist, newtetlist)) {
    flipinstuckfronts(frontlist, misfrontlist, newtetlist, flipque);
    if (misfrontlist->len() == 0) break;
    detachauxsubfaces(newtetlist);
    expandcavity(frontlist, misfrontlist, newtetlist, crossedtetlist, missingshqueue, flipque);
  }
  carvecavity(newtetlist, misfrontlist, nullptr);
}

void qembramesh::delaunizecavvertices(triface* oldtet, list* floorptlist, list* ceilptlist,
                                      list* newtetlist, queue* flipque) {
  std::vector<point> pts;
  for (int i = 0; i < floorptlist->len(); i++) pts.push_back(*static_cast<point*>((*floorptlist)[i]));
  if (ceilptlist != nullptr) {
    for (int i = 0; i < ceilptlist->len(); i++) pts.push_back(*static_cast<point*>((*ceilptlist)[i]));
  }
  {
    savedhull keep(*this);
    if (!incrflipdelaunay(oldtet, pts.data(), (long)pts.size(), false, false, 0.0, flipque)) {
      internalerror("Internal error in delaunizecavvertices():  The cavity spans no volume.\n");
    }
    triface hull;
    hull.tet = decodeptr(dummytet[0]);
    hull.loc = lowbits(dummytet[0], 3);
    hull.ver = 0;
    newtetlist->append(&hull);
    retrievenewtets(newtetlist);
  }
}

// The recent tetrahedron may have been freed by the flips since it was
// set; the list then gives the first of the small mesh's records still
// alive.
qembramesh::triface qembramesh::cavitysearchstart(list* newtetlist) {
  triface start = recenttet;
  if (start.tet == nullptr || start.tet == dummytet || isdead(&start)) {
    start.tet = nullptr;
    for (int i = 0; i < newtetlist->len() && start.tet == nullptr; i++) {
      triface t = *static_cast<triface*>((*newtetlist)[i]);
      if (t.tet != nullptr && !isdead(&t)) start = t;
    }
  }
  QEMBRA_MESH_ASSERT_IN("qembra.cxx", start.tet != nullptr);
  return start;
}

bool qembramesh::scoutfront(triface* front, triface* idfront, list* newtetlist) {
  point a = org(*front), b = dest(*front), c = apex(*front);
  triface start = cavitysearchstart(newtetlist);
  if (preciselocate(a, &start, newtetlist->len()) != ONVERTEX) {
    if (fillregion.sh != nullptr) unclosedfill();
    internalerror("Internal error in scoutfront():  A front corner is no cavity vertex.\n");
  }
  findorg(&start, a);
  recenttet = start;
  triface h = start;
  raydirection dir = finddirection(&h, b, newtetlist->len());
  if (dir == RAYAPEX) turntodest(&h, apex(h));
  if (dir == RAYOPPO) turntodest(&h, oppo(h));
  if (org(h) == a && dest(h) == b) {
    std::vector<triface> ring;
    bool closed;
    collectring(a, b, h, true, ring, closed, nullptr);
    for (const triface& r : ring) {
      if (apex(r) == c) {
        *idfront = r;
        return true;
      }
      triface out = faceat(r.tet, a, b, oppo(r));
      if (apex(out) == c) {
        *idfront = out;
        return true;
      }
    }
  }
  if (behavior->verbose > 2) {
    std::printf("    Front (%d, %d, %d) is missing.\n", pointmark(a), pointmark(b), pointmark(c));
  }
  return false;
}

namespace {

// Two fronts on one face, glued now or left to the caller in `flatfronts`.
void pairfronts(qembramesh& m, triface* front, triface* other, qembramesh::list* flatfronts) {
  if (flatfronts == nullptr) {
    m.gluefronts(front, other);
    return;
  }
  flatfronts->append(front);
  flatfronts->append(other);
}

}  // namespace

bool qembramesh::identifyfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                                list* flatfronts) {
  misfrontlist->clear();
  if (newtetlist->len() > 0) recenttet = *static_cast<triface*>((*newtetlist)[0]);
  if (frontlist->len() == 0) return true;
  for (int i = 0; i < frontlist->len(); i++) {
    triface front = *static_cast<triface*>((*frontlist)[i]);
    triface idfront;
    if (scoutfront(&front, &idfront, newtetlist)) {
      face aux;
      tetsubface(idfront, aux);
      if (aux.sh == dummysh) {
        insertauxsubface(&front, &idfront);
        continue;
      }
      // The face already stands for another front: the cavity is flat
      // here and the two fronts face each other.
      triface other = auxfront(aux);
      tetsubdissolve(idfront);
      triface n;
      tetneighbor(idfront, n);
      if (n.tet != dummytet) tetsubdissolve(n);
      shellfacedealloc(subfacepool, aux.sh);
      frontlist->del(i, 1);
      int before = frontlist->len();
      for (int k = 0; k < frontlist->len(); k++) {
        triface* t = static_cast<triface*>((*frontlist)[k]);
        if (t->tet == other.tet && t->loc == other.loc) {
          frontlist->del(k, 1);
          if (k < i) i--;
          break;
        }
      }
      QEMBRA_MESH_ASSERT_IN("qembra.cxx", frontlist->len() == before - 1);
      i--;
      pairfronts(*this, &front, &other, flatfronts);
      continue;
    }
    frontlist->del(i, 1);
    i--;
    bool glued = false;
    for (int k = 0; k < misfrontlist->len(); k++) {
      triface mf = *static_cast<triface*>((*misfrontlist)[k]);
      if (samecorners(org(front), dest(front), apex(front), org(mf), dest(mf), apex(mf))) {
        misfrontlist->del(k, 1);
        pairfronts(*this, &front, &mf, flatfronts);
        glued = true;
        break;
      }
    }
    if (!glued) misfrontlist->append(&front);
  }
  return misfrontlist->len() == 0;
}

namespace {

// A placeholder has nothing behind it, and a subface with the cavity's
// outside behind it (a floor whose other side is the other cavity) cannot
// be crossed: enlarging takes nothing in behind such a front.
bool blockedfront(qembramesh& m, const triface& front) {
  if (m.infected(front)) return false;
  if (qembramesh::oppo(front) == nullptr) return true;
  qembramesh::face s;
  m.tetsubface(front, s);
  if (s.sh == m.dummysh) return false;
  triface across;
  m.tetneighbor(front, across);
  return across.tet == m.dummytet || !m.infected(across);
}

}  // namespace

// Whether the next enlargement takes in the old tetrahedron behind a
// missing front: not for a blocked front, unless another missing front
// takes the same tetrahedron in.
bool qembramesh::frontcangrow(const triface& misfront, list* misfrontlist) {
  if (!blockedfront(*this, misfront)) return true;
  for (int i = 0; i < misfrontlist->len(); i++) {
    const triface& other = *static_cast<triface*>((*misfrontlist)[i]);
    if (other.tet == misfront.tet && !blockedfront(*this, other)) return true;
  }
  return false;
}

// A front that no enlargement can match (a floor of a facet that is not
// quite flat, which the Delaunay mesh of the cavity's vertices cuts by the
// other diagonal) is brought into the small mesh by flips. Those that stay
// missing wait in the front list for the next round while an enlargement
// still has something to take in; when nothing has, the cavity cannot be
// filled.
void qembramesh::flipinstuckfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                                   queue* flipque) {
  bool stuck = false;
  for (int i = 0; i < misfrontlist->len() && !stuck; i++) {
    stuck = !frontcangrow(*static_cast<triface*>((*misfrontlist)[i]), misfrontlist);
  }
  if (!stuck) return;
  {
    // Flips keep the auxiliary subfaces of the matched fronts only with
    // the link flag set; flips at the small mesh's hull move the hull
    // entry into it.
    savedhull keep(*this);
    checksubfaces = 1;
    recenttet = cavitysearchstart(newtetlist);
    int before;
    do {
      before = misfrontlist->len();
      recovermissingfronts(frontlist, misfrontlist, newtetlist, flipque);
    } while (misfrontlist->len() > 0 && misfrontlist->len() < before);
    retrievenewtets(newtetlist);
  }
  int growing = 0;
  for (int i = 0; i < misfrontlist->len(); i++) {
    growing += frontcangrow(*static_cast<triface*>((*misfrontlist)[i]), misfrontlist) ? 1 : 0;
  }
  if (misfrontlist->len() > 0 && growing == 0) {
    // A subface of the facet itself (a floor) that the flips cannot bring
    // in: the input is refused naming the facet and the one beside it.
    for (int i = 0; i < misfrontlist->len(); i++) {
      face s;
      tetsubface(*static_cast<triface*>((*misfrontlist)[i]), s);
      if (s.sh != dummysh) refuseunrecoveredfacet(sorg(s), sdest(s), sapex(s), shellmark(s));
    }
    internalerror("Internal error in expandcavity():  %d missing fronts are left over.\n",
                misfrontlist->len());
  }
  for (int i = 0; i < misfrontlist->len(); i++) {
    triface t = *static_cast<triface*>((*misfrontlist)[i]);
    if (frontcangrow(t, misfrontlist)) continue;
    frontlist->append(&t);
    misfrontlist->del(i, 1);
    i--;
  }
}

// Detaches the subface on a front face and queues it as missing again.
void qembramesh::requeuefrontsubface(const triface& front, queue* missingshqueue) {
  face s;
  tetsubface(front, s);
  if (s.sh == dummysh) return;
  if (behavior->verbose > 2) {
    std::printf("    Queuing subface (%d, %d, %d).\n", pointmark(sorg(s)), pointmark(sdest(s)),
                pointmark(sapex(s)));
  }
  tetsubdissolve(front);
  triface n;
  tetneighbor(front, n);
  if (n.tet != dummytet) tetsubdissolve(n);
  face side = s;
  for (side.shver = 0; side.shver < 2; side.shver++) subfacetetdissolve(side);
  s.shver = 0;
  infect(s);
  missingshqueue->push(&s);
}

void qembramesh::expandcavity(list* frontlist, list* misfrontlist, list* newtetlist,
                              list* crossedtetlist, queue* missingshqueue, queue* flipque) {
  if (behavior->verbose > 1) {
    std::printf("    Expand cavity (%d missing fronts).\n", misfrontlist->len());
  }
  expandcount++;
  savedhull keep(*this);
  if (newtetlist->len() > 0) recenttet = *static_cast<triface*>((*newtetlist)[0]);
  for (int i = 0; i < misfrontlist->len(); i++) {
    triface misfront = *static_cast<triface*>((*misfrontlist)[i]);
    if (behavior->verbose > 1) {
      std::printf("    Get misfront (%d, %d, %d).\n", pointmark(org(misfront)),
                  pointmark(dest(misfront)), pointmark(apex(misfront)));
    }
    face s;
    tetsubface(misfront, s);
    if (s.sh != dummysh) {
      // A subface with the cavity's outside behind it (a floor the small
      // mesh does not hold, or a periodic face) cannot be taken in: the
      // front is skipped and, when nothing else takes it in, left over.
      triface across;
      tetneighbor(misfront, across);
      if (across.tet == dummytet || !infected(across)) continue;
      requeuefrontsubface(misfront, missingshqueue);
    }
    if (infected(misfront)) continue;
    point p = oppo(misfront);
    // A placeholder has nothing behind it to take in.
    if (p == nullptr) continue;
    takeincavity(misfront, p, frontlist, newtetlist, missingshqueue, flipque);
    infect(misfront);
    crossedtetlist->append(&misfront);
  }
  for (int i = 0; i < misfrontlist->len(); i++) {
    triface* t = static_cast<triface*>((*misfrontlist)[i]);
    if (infected(*t)) {
      misfrontlist->del(i, 1);
      i--;
    }
  }
  if (misfrontlist->len() > 0) {
    internalerror("Internal error in expandcavity():  %d missing fronts are left over.\n",
                misfrontlist->len());
  }
  retrievenewtets(newtetlist);
}

// Inserts the corner p behind a missing front into the small mesh and
// replaces the front by the three other faces of its tetrahedron.
void qembramesh::takeincavity(const triface& misfront, point p, list* frontlist,
                              list* newtetlist, queue* missingshqueue, queue* flipque) {
  triface start = recenttet;
  if (start.tet == nullptr || isdead(&start)) {
    for (int k = 0; k < newtetlist->len(); k++) {
      triface t = *static_cast<triface*>((*newtetlist)[k]);
      if (t.tet != nullptr && !isdead(&t)) {
        start = t;
        break;
      }
    }
  }
  insertsiteresult r = insertsite(p, &start, false, flipque);
  if (r == OUTSIDESITE) {
    inserthullsite(p, &start, flipque);
    flip(flipque, nullptr);
  } else if (r != DUPLICATESITE) {
    flip(flipque, nullptr);
  }
  recenttet = start;
  triface edge = misfront;
  edge.ver = 0;
  for (int k = 0; k < 3; k++, nextedge(edge)) {
    triface side = edge;
    nextfaceinside(side);
    triface n;
    tetneighbor(side, n);
    if (n.tet != dummytet && infected(n)) {
      // The face is now inside the cavity. Its front, when it has one, is
      // held as seen from outside, from the tetrahedron just taken in:
      // left in the list it would be matched and carved from the wrong
      // side, and the whole fill taken for outside.
      removefrontbehind(frontlist, side);
      requeuefrontsubface(side, missingshqueue);
      continue;
    }
    if (n.tet == dummytet) {
      triface odd = side;
      odd.ver |= 1;
      triface fake = newplaceholder(org(odd), dest(odd), apex(odd));
      face hs;
      tetsubface(side, hs);
      if (hs.sh != dummysh) {
        face r2 = hs;
        sreverse(r2);
        tetsubbond(fake, r2);
      }
      tetbond(fake, side);
      fake.ver = 0;
      frontlist->append(&fake);
      continue;
    }
    n.ver = 0;
    frontlist->append(&n);
  }
}

// Removes the front entry that is the face h, searching from the end
// (the last entry takes its place).
void qembramesh::removefrontbehind(list* frontlist, const triface& h) {
  for (int i = frontlist->len() - 1; i >= 0; i--) {
    triface* t = static_cast<triface*>((*frontlist)[i]);
    if (t->tet == h.tet && t->loc == h.loc) {
      frontlist->del(i, 0);
      return;
    }
  }
}

}  // namespace QEMBRA_NS
