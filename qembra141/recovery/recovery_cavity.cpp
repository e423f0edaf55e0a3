// Filling one side of a cavity: its vertices tetrahedralized by themselves
// in the mesh's own pools, the fronts found in that tetrahedralization, the
// cavity enlarged while fronts are missing, and the outside carved away;
// with the helpers every cavity routine shares.
#include "qembra141/recovery/recovery_cavity.h"

#include <cstdio>
#include <vector>

namespace qembra_141 {
namespace cavity {

savedstate::savedstate(Q& mesh, bool quieter) : m(mesh) {
  entry = m.dummytet[0];
  hullfaces = m.hullfacecount;
  respect = m.respectsubfaces;
  verbose = m.behavior->verbose;
  m.respectsubfaces = 0;
  // A level below 0 would print nothing either.
  if (quieter && verbose > 0) m.behavior->verbose--;
}

savedstate::~savedstate() {
  m.dummytet[0] = Q::encode(Q::decodeptr(entry), Q::lowbits(entry, 3));
  m.hullfacecount = hullfaces;
  m.respectsubfaces = respect;
  m.behavior->verbose = verbose;
}

void fault(const char* routine, const char* what) {
  internalerror("Internal error in %s():  %s.\n", routine, what);
}

Q::triface makeplaceholder(Q& m, Q::point a, Q::point b, Q::point c) {
  Q::triface t;
  m.maketetrahedron(&t);
  Q::settetcorner(t.tet, 0, a);
  Q::settetcorner(t.tet, 1, b);
  Q::settetcorner(t.tet, 2, c);
  return t;
}

Q::triface auxfront(Q::shellface aux) {
  Q::triface f;
  f.tet = Q::decodeptr(aux[0]);
  f.loc = Q::lowbits(aux[0], 3);
  f.ver = 0;
  return f;
}

void clearsubface(Q& m, const Q::triface& t) { t.tet[8 + t.loc] = Q::encode(m.dummysh, 0); }

void cleartetlink(Q& m, const Q::face& s) {
  const int side = 6 + (s.shver & 1);
  const int keep = side == 6 ? Q::lowbits(s.sh[6], 4) : 0;
  s.sh[side] = Q::encode(m.dummytet, keep);
}

void makehullface(Q& m, const Q::triface& t) {
  Q::setneighbor(t, m.dummytet, 0);
  m.dummytet[0] = Q::encode(t.tet, t.loc);
}

Q::triface livestart(Q& m, Q::list* newtets, const char* routine) {
  if (m.recenttet.tet != m.dummytet && !dead(m.recenttet.tet)) return m.recenttet;
  for (int i = 0; i < newtets->len(); i++) {
    const Q::triface t = item(newtets, i);
    if (!dead(t.tet)) return t;
  }
  fault(routine, "The cavity has no live tetrahedron to start from");
}

bool turntoedge(Q::triface& t, Q::point a, Q::point b) {
  for (int loc = 0; loc < 4; loc++) {
    for (int ver = 0; ver < 6; ver++) {
      const Q::triface h{t.tet, loc, ver};
      if (Q::org(h) == a && Q::dest(h) == b) {
        t = h;
        return true;
      }
    }
  }
  return false;
}

bool findapex(Q& m, const Q::triface& start, Q::point c, Q::triface* found, const char* routine) {
  if (Q::apex(start) == c) {
    *found = start;
    return true;
  }
  const Q::point first = Q::apex(start);
  Q::triface t = start;
  bool reversed = false;
  // A ring has at most one face per tetrahedron side: more steps than
  // that mean the links go round in circles.
  const long bound = 2 * m.tetpool->livecount + 8;
  for (long steps = 0; steps <= bound; steps++) {
    if (!m.getnextface(&t, nullptr)) {
      if (reversed) return false;
      reversed = true;
      t = start;
      Q::reverseedge(t);
      continue;
    }
    if (Q::apex(t) == c) {
      *found = t;
      return true;
    }
    if (Q::apex(t) == first) return false;
  }
  fault(routine, "A ring of tetrahedra around an edge does not close");
}

}  // namespace cavity

using namespace cavity;

void qembramesh::delaunizecavity(list* floorlist, list* ceillist, list* ceilptlist,
                                 list* floorptlist, list* frontlist, list* misfrontlist,
                                 list* newtetlist, list* crossedtets, queue* missingqueue,
                                 queue* flipqueue) {
  startcavityfill(floorlist, ceillist, ceilptlist, floorptlist, frontlist, misfrontlist,
                  newtetlist);
  // The construction and the enlargements flip through a queue.
  queue ownqueue((int)sizeof(badface));
  if (flipqueue == nullptr) flipqueue = &ownqueue;
  initializecavity(floorlist, ceillist, frontlist);
  delaunizecavvertices(nullptr, floorptlist, ceilptlist, newtetlist, flipqueue);
  // Every enlargement takes in at least one tetrahedron of the mesh (or
  // stops with an internal error), so there are never more of them than
  // the mesh has tetrahedra.
  const long bound = tetpool->livecount + 1;
  for (long passes = 0; !identifyfronts(frontlist, misfrontlist, newtetlist); passes++) {
    if (passes >= bound) fault("delaunizecavity", "The cavity does not stop growing");
    flipinstuckfronts(frontlist, misfrontlist, newtetlist, flipqueue);
    if (misfrontlist->len() == 0) break;
    detachauxsubfaces(newtetlist);
    expandcavity(frontlist, misfrontlist, newtetlist, crossedtets, missingqueue, flipqueue);
  }
  carvecavity(newtetlist, misfrontlist, nullptr);
}

void qembramesh::delaunizecavvertices(triface* oldtet, list* floorptlist, list* ceilptlist,
                                      list* newtetlist, queue* flipqueue) {
  std::vector<point> pts;
  for (int i = 0; i < floorptlist->len(); i++) pts.push_back(*static_cast<point*>((*floorptlist)[i]));
  if (ceilptlist != nullptr) {
    for (int i = 0; i < ceilptlist->len(); i++) pts.push_back(*static_cast<point*>((*ceilptlist)[i]));
  }
  queue ownqueue((int)sizeof(badface));
  if (flipqueue == nullptr) flipqueue = &ownqueue;
  savedstate keep(*this, true);
  // The construction names its first hull face here; left at the outer
  // space, it made no tetrahedron (the points span no volume).
  dummytet[0] = encode(dummytet, 0);
  if (!pts.empty()) incrflipdelaunay(oldtet, pts.data(), (long)pts.size(), false, false, 0.0, flipqueue);
  triface hull{decodeptr(dummytet[0]), 0, 0};
  if (hull.tet == dummytet) fault("delaunizecavvertices", "The cavity's vertices span no volume");
  newtetlist->append(&hull);
  retrievenewtets(newtetlist);
}

void qembramesh::retrievenewtets(list* newtetlist) {
  for (int i = 0; i < newtetlist->len();) {
    triface t = item(newtetlist, i);
    // A dead entry, or one listed twice, goes; the last entry moves here
    // and is looked at next.
    if (dead(t.tet) || infected(t)) {
      newtetlist->del(i, 0);
      continue;
    }
    infect(t);
    i++;
  }
  for (int i = 0; i < newtetlist->len(); i++) {
    triface t = item(newtetlist, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      triface n;
      sym(t, n);
      if (n.tet == dummytet || infected(n)) continue;
      infect(n);
      n.loc = 0;
      n.ver = 0;
      newtetlist->append(&n);
    }
  }
  for (int i = 0; i < newtetlist->len(); i++) uninfect(item(newtetlist, i));
}

}  // namespace qembra_141
