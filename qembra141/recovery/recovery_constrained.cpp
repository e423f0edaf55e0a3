// A cavity whose boundary may not change: its vertices tetrahedralized by
// themselves, missing fronts made present by flips of that
// tetrahedralization alone, and everything new given back when they cannot
// be, so that the mesh around the cavity stays as it was.
#include "qembra141/recovery/recovery_cavity.h"

#include <cstdio>

namespace qembra_141 {

using namespace cavity;

namespace {

enum stepresult { RECOVERED, GIVEUP, FLIPPED };

// A live new tetrahedron with a as a corner, turned to have it as origin;
// the list is completed first, the flips having made tetrahedra it does
// not hold.
Q::triface tetatvertex(Q& m, Q::list* newtets, Q::point a) {
  if (!dead(m.recenttet.tet) && m.recenttet.tet != m.dummytet) {
    Q::triface keep = m.recenttet;
    keep.loc = keep.ver = 0;
    newtets->append(&keep);
  }
  m.retrievenewtets(newtets);
  for (int i = 0; i < newtets->len(); i++) {
    Q::triface t = item(newtets, i);
    for (t.loc = 0; t.loc < 4; t.loc++) {
      for (t.ver = 0; t.ver < 6; t.ver++) {
        if (Q::org(t) == a) return t;
      }
    }
  }
  fault("recoverfront", "No new tetrahedron has the front's corner");
}

// Finds the front's edge pa -> pb in the new tetrahedra (t then runs along
// it); false when this edge is not there.
bool findfrontedge(Q& m, const Q::triface& front, Q::list* newtets, Q::triface& t) {
  const Q::point pa = Q::org(front), pb = Q::dest(front);
  t = livestart(m, newtets, "recoverfront");
  if (m.preciselocate(pa, &t, newtets->len()) != Q::ONVERTEX || !m.findorg(&t, pa)) {
    t = tetatvertex(m, newtets, pa);
  }
  m.recenttet = t;
  const Q::finddirectionresult dir = m.finddirection(&t, pb, newtets->len());
  if (dir == Q::APEXCOLLINEAR || dir == Q::OPPOCOLLINEAR) turntoedge(t, pa, pb);
  if (dir == Q::HULLREACHED) {
    m.retrievenewtets(newtets);
    for (int i = 0; i < newtets->len(); i++) {
      Q::triface h = item(newtets, i);
      if (!dead(h.tet) && turntoedge(h, pa, pb)) {
        t = h;
        break;
      }
    }
  }
  return Q::org(t) == pa && Q::dest(t) == pb;
}

// The flip of a face that crosses the front.
stepresult flipcross(Q& m, Q::triface cross, Q::triface* front, Q::queue* flipqueue) {
  if (m.behavior->verbose > 2) {
    std::printf("    Get crossface (%d, %d, %d).\n", m.pointmark(Q::org(cross)),
                m.pointmark(Q::dest(cross)), m.pointmark(Q::apex(cross)));
  }
  if (!m.constrainedflip(&cross, front, flipqueue)) return GIVEUP;
  // The flip may have freed every listed tetrahedron near the front; the
  // handle names one it made.
  if (!dead(cross.tet) && cross.tet != m.dummytet) m.recenttet = cross;
  return FLIPPED;
}

// The face through edge (org, dest of t turned by `turn`) and the
// tetrahedron's far corner: t's edge moved, its version made even, the next
// face around that edge.
Q::triface besideface(Q& m, Q::triface t, int turn) {
  for (int k = 0; k < turn; k++) Q::nextedge(t);
  t.ver &= ~1;
  Q::triface g;
  m.getnextface(&t, &g);
  return g;
}

// Where the front's plane holds the apex pd of face t (edge pa -> pb): the
// crossing face is beside the edge from pb or to pa.
Q::triface coplanarcross(Q& m, Q::triface t, Q::point pa, Q::point pb, Q::point pc) {
  const Q::point pd = Q::apex(t), pe = Q::oppo(t);
  const double w = orient3d(pb, pc, pe, pd) * orient3d(pb, pc, pe, pa);
  if (w == 0.0) fault("recoverfront", "The front's plane holds the crossing tetrahedron");
  // Previous edge: two next edges.
  return besideface(m, t, w < 0.0 ? 2 : 1);
}

// Turns around the edge from t (pa -> pb) until a face's apex lies below
// the front's plane, and flips the face of that tetrahedron that crosses
// the front.
stepresult walkcross(Q& m, Q::triface t, Q::point pc, Q::triface* front, Q::queue* flipqueue) {
  const Q::point pa = Q::org(t), pb = Q::dest(t);
  const long bound = 2 * m.tetpool->livecount + 8;
  for (long steps = 0; steps <= bound; steps++) {
    if (!m.getnextface(&t, nullptr)) fault("recoverfront", "The turn around the front's edge meets the hull");
    const Q::point pd = Q::apex(t);
    if (pd == pc) fault("recoverfront", "The front's face was not found");
    const double o = orient3d(pa, pb, pc, pd);
    if (o > 0.0) continue;
    if (o == 0.0) return flipcross(m, coplanarcross(m, t, pa, pb, pc), front, flipqueue);
    const Q::triface first = besideface(m, t, 1), second = besideface(m, t, 2);
    if (m.tri_tri_inter(Q::org(first), Q::dest(first), Q::apex(first), pa, pb, pc) == INTERSECTING &&
        flipcross(m, first, front, flipqueue) == FLIPPED) {
      return FLIPPED;
    }
    if (m.tri_tri_inter(Q::org(second), Q::dest(second), Q::apex(second), pa, pb, pc) != INTERSECTING) {
      return GIVEUP;
    }
    return flipcross(m, second, front, flipqueue);
  }
  fault("recoverfront", "A ring of tetrahedra around an edge does not close");
}

// One try: the front's face found (recorded by an auxiliary subface), a
// flip made towards it, or nothing more to do.
stepresult recoverstep(Q& m, Q::triface* front, Q::list* newtets, Q::queue* flipqueue) {
  Q::triface t;
  int edges = 0;
  while (!findfrontedge(m, *front, newtets, t)) {
    if (++edges == 3) return GIVEUP;
    Q::nextedge(*front);
  }
  const Q::point pa = Q::org(*front), pb = Q::dest(*front), pc = Q::apex(*front);
  Q::triface found;
  if (findapex(m, t, pc, &found, "recoverfront")) {
    Q::face s;
    Q::tspivot(found, s);
    // Recorded for another front already: the two fronts coincide, which
    // only the search of all fronts sorts out.
    if (s.sh != m.dummysh) return GIVEUP;
    m.insertauxsubface(front, &found);
    return RECOVERED;
  }
  const Q::point pd = Q::apex(t);
  if (pd == pc) fault("recoverfront", "The front's face was not found");
  const double o = orient3d(pa, pb, pc, pd);
  if (o > 0.0) return walkcross(m, t, pc, front, flipqueue);
  if (o == 0.0) {
    const Q::point pe = Q::oppo(t);
    const double u = orient3d(pa, pb, pe, pc) * orient3d(pa, pb, pe, pd);
    if (u == 0.0) fault("recoverfront", "The front's edge and a face are coplanar");
    if (u > 0.0) return flipcross(m, coplanarcross(m, t, pa, pb, pc), front, flipqueue);
    Q::triface next;
    if (m.getnextface(&t, &next)) return walkcross(m, next, pc, front, flipqueue);
  }
  // From the reversed handle the edge runs pb -> pa.
  Q::reverseedge(t);
  return walkcross(m, t, pc, front, flipqueue);
}

}  // namespace

bool qembramesh::recoverfront(triface* front, list* newtetlist, queue* flipqueue) {
  // Every flip changes the new tetrahedra; far more flips than they could
  // take mean the flips go round in circles.
  const long bound = 64 * (tetpool->livecount + 16);
  for (long flips = 0; flips <= bound; flips++) {
    const stepresult r = recoverstep(*this, front, newtetlist, flipqueue);
    if (r != FLIPPED) return r == RECOVERED;
  }
  fault("recoverfront", "The flips towards a front do not stop");
}

void qembramesh::recovermissingfronts(list* frontlist, list* misfrontlist, list* newtetlist,
                                      queue* flipqueue) {
  for (int before = -1; misfrontlist->len() > 0 && misfrontlist->len() != before;) {
    before = misfrontlist->len();
    for (int i = 0; i < misfrontlist->len();) {
      triface* front = static_cast<triface*>((*misfrontlist)[i]);
      front->ver |= 1;
      if (behavior->verbose > 1) {
        std::printf("    Recover face (%d, %d, %d).\n", pointmark(org(*front)),
                    pointmark(dest(*front)), pointmark(apex(*front)));
      }
      if (recoverfront(front, newtetlist, flipqueue)) {
        frontlist->append(front);
        misfrontlist->del(i, 0);
      } else {
        i++;
      }
      repairflips(flipqueue);
    }
  }
  // Flips may have freed every listed tetrahedron: the recent one joins
  // the list before it is completed.
  if (!dead(recenttet.tet) && recenttet.tet != dummytet) {
    triface keepit{recenttet.tet, 0, 0};
    newtetlist->append(&keepit);
  }
  retrievenewtets(newtetlist);
}

bool qembramesh::constrainedcavity(triface* oldtet, list* floorlist, list* ceillist, list* ptlist,
                                   list* frontlist, list* misfrontlist, list* newtetlist,
                                   queue* flipqueue) {
  if (behavior->verbose > 1) {
    std::printf("    Constrained cavity (%d floors, %d ceilings, %d vertices).\n", floorlist->len(),
                ceillist->len(), ptlist->len());
  }
  frontlist->clear();
  misfrontlist->clear();
  newtetlist->clear();
  queue ownqueue((int)sizeof(badface));
  queue* flips = flipqueue != nullptr ? flipqueue : &ownqueue;
  initializecavity(floorlist, ceillist, frontlist);
  delaunizecavvertices(oldtet, ptlist, nullptr, newtetlist, flips);
  // Fronts on one face are glued only once the cavity is kept: the glue
  // rebonds the old mesh, and a cavity given up must leave it unchanged,
  // every front back in the front list.
  list flat((int)sizeof(triface), nullptr, 16, 16);
  if (!identifyfronts(frontlist, misfrontlist, newtetlist, &flat)) {
    // Flips at the hull of the new tetrahedra move the hull entry into
    // them; they must keep the faces that record fronts.
    savedstate keep(*this, false);
    respectsubfaces = 1;
    if (newtetlist->len() == 0 || dead(item(newtetlist, 0).tet)) {
      fault("constrainedcavity", "The cavity's first tetrahedron is dead");
    }
    recenttet = item(newtetlist, 0);
    recovermissingfronts(frontlist, misfrontlist, newtetlist, flips);
  }
  if (misfrontlist->len() == 0 && !carvingkeepsflat(newtetlist)) {
    for (int i = 0; i + 1 < flat.len(); i += 2) {
      gluefronts(static_cast<triface*>(flat[i]), static_cast<triface*>(flat[i + 1]));
    }
    carvecavity(newtetlist, misfrontlist, nullptr);
    return true;
  }
  for (int i = 0; i < flat.len(); i++) frontlist->append(flat[i]);
  detachauxsubfaces(newtetlist);
  for (int i = 0; i < newtetlist->len(); i++) {
    const triface t = item(newtetlist, i);
    if (dead(t.tet)) fault("constrainedcavity", "A new tetrahedron is dead");
    tetrahedrondealloc(t.tet);
  }
  newtetlist->clear();
  for (int i = 0; i < misfrontlist->len(); i++) frontlist->append((*misfrontlist)[i]);
  return false;
}

}  // namespace qembra_141
